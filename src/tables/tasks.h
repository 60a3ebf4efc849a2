#pragma once

#include "tables/items.h"

// What the server counts for a task, a title or a tip bag; `target` narrows it where said.
enum class TaskKind {
    None,
    TeamLevel = 1,
    ClearStages = 2,  // target: 0 any stage, 2 elite stages
    PassStage = 3,    // target: the level id
    FightPower = 4,
    UpgradeSkills = 5,
    Pay = 6,
    TrainWarGod = 7,  // in a tip bag with target 30: seconds online
    Summon = 8,
    UpgradeEquipment = 9,
    AdvanceHeroes = 10,
    FightArena = 11,
    LogIn = 12,
    LevelUpHeroes = 13,
    BuyGold = 14,
    OwnHero = 15,   // target: the card id
    PlayMode = 16,  // target: the mode's function id
    BuyInStore = 17,
    HoldMonthlyCard = 18,  // target: the card's deposit index
    TrainHeroes = 19,
    DonateToGuild = 20,
    PraiseFriends = 21,
    Chat = 22,
    CollectHeroes = 23,
    BuyEnergy = 24,
};

struct DailyTask {
    int order = 0;
    TaskKind type = TaskKind::None;
    int player_level = 0, player_max_stage = 0;
    std::string title, desc;
    int target = 0;
    std::int64_t target_amount = 0;
    ItemTriples rewards;
    int task_jump_to = 0;
    FIELDS(order, type, player_level, player_max_stage, title, desc, target, target_amount,
           columns(rewards, "item_type#", "award_#", "amount_#").upTo(2), task_jump_to)
};

struct TaskLineStep {
    std::string title, desc;
    int target = 0;
    std::int64_t target_amount = 0;
    ItemTriple reward;
    int task_jump_to = 0;
    FIELDS(title, desc, target, target_amount, group(reward, "item_type", "award", "amount"), task_jump_to)
};

// Keyed 1, 3, 5 and so on: the server's even step says that the one before it can be claimed.
using TaskLineSteps = std::map<int, TaskLineStep>;

struct TaskLine {
    struct {
        std::optional<int> player_level;
        TaskKind type = TaskKind::None;  // for the local server
        FIELDS(player_level, type)
    } main;
    std::optional<TaskLineSteps> step;
    FIELDS(main, step)
};

struct QuestRow {
    int mode_seque = 0;
    std::string task_name, task_desc, task_type, task_object;
    int task_amount = 0, show_amount = 0, task_award = 0, award_amount = 0, task_limit_type = 0;
    std::string task_limit_value;
    FIELDS(mode_seque, task_name, task_desc, task_type, task_object, task_amount, show_amount, task_award, award_amount,
           task_limit_type, task_limit_value)
};

struct MainQuestRow {
    struct Award {
        int id = 0, amount = 0;
        FIELDS(id, amount)
    };

    int level_id = 0;
    std::string desc;
    std::vector<Award> awards;
    FIELDS(level_id, desc, columns(awards, "award_#", "amount_#").upTo(3))
};

struct TeamLevelAward {
    ItemTriple award;
    FIELDS(group(award, "award_type", "award_id", "award_amount"))
};

struct SignInDay {
    ItemTriple reward;
    std::optional<int> double_sign_viplevel;
    FIELDS(group(reward, "sign_in_reward_type", "sign_in_reward_id", "sign_in_reward_amount"), double_sign_viplevel)

    ItemTriple rewardAt(int vipLevel) const {
        const bool doubled = double_sign_viplevel && vipLevel >= *double_sign_viplevel;
        return {reward.type, reward.id, reward.amount * (doubled ? 2 : 1)};
    }
};

// The extra reward of a day with a payment. A row has either role days or a weekday.
struct LuxurySignIn {
    std::optional<int> start_day, end_day;  // the end is excluded
    std::optional<int> week_day;            // 0 is Sunday
    int reward_num = 0;
    ItemTriples rewards;
    FIELDS(start_day, end_day, week_day, reward_num,
           columns(rewards, "reward_type_#", "reward_id_#", "reward_amount_#"))

    void afterDecode();
};

struct SignInTable {
    struct {
        int receive_deadline = 0, recharge_sign_cash = 0;
        std::string strSendTitle, strSendContent, strSender;
        FIELDS(receive_deadline, recharge_sign_cash, strSendTitle, strSendContent, strSender)
    } info;
    std::map<int, std::vector<SignInDay>> rewards;  // by month
    std::vector<LuxurySignIn> recharge_rewards;
    FIELDS(info, rewards, recharge_rewards)
};

struct TaskTables {
    struct {
        std::map<int, DailyTask> daily_quest_list;
        FIELDS(daily_quest_list)
    } daily_quest_xml;
    struct {
        std::map<int, TaskLine> main_line_data;
        FIELDS(main_line_data)
    } main_line_quest_xml;
    struct {
        std::map<int, TaskLine> achievement_data;
        FIELDS(achievement_data)
    } achievement_quest_xml;
    struct {
        std::map<int, std::map<int, QuestRow>> quest_list;  // by mode
        FIELDS(quest_list)
    } quest_xml;
    struct {
        std::map<int, MainQuestRow> main_quest_list;
        FIELDS(main_quest_list)
    } main_quest_xml;
    struct {
        std::map<int, TeamLevelAward> player_lv_award;
        FIELDS(player_lv_award)
    } player_lv_award_xml;
    struct {
        SignInTable daily_sign;
        FIELDS(daily_sign)
    } daily_sign_xml;
    FIELDS(daily_quest_xml, main_line_quest_xml, achievement_quest_xml, quest_xml, main_quest_xml, player_lv_award_xml,
           daily_sign_xml)
};

const TaskTables& taskTables();

Record<DailyTask> daily_quest_xml_data(int id);
const std::map<int, DailyTask>& daily_quest_xml_all_data();

// A line's missing part is logged; a missing line throws.
const std::map<int, TaskLine>& main_line_quest_xml_all_data();
Record<TaskLineSteps> main_line_quest_xml_data(int lineId);
std::optional<int> main_line_quest_xml_level(int lineId);
const std::map<int, TaskLine>& achievement_quest_xml_all_data();
Record<TaskLineSteps> achievement_quest_xml_data(int lineId);
std::optional<int> achievement_quest_xml_level(int lineId);

Record<std::vector<SignInDay>> daily_sign_xml_data(int month);
const std::vector<LuxurySignIn>& daily_recharge_sign_xml_data();
// The row of the role day, else that of the weekday.
Record<LuxurySignIn> luxurySignInOf(int roleDay, int weekday);
