/*
 * Describes the table rows of three festival events and declares the lookups on them. Each struct
 * lists its columns in FIELDS, and the structs nest as the tables do, up to `FestivalEventTables`,
 * which holds all three. Lists are addressed by position and maps by the key given in the table,
 * so reordering a list changes which row a caller gets.
 */
#pragma once

#include <map>

#include "base/found.h"
#include "tables/activity/columns.h"
#include "tables/activity_window.h"

// The gourd event, the busy lord and the wishing celebration.

struct GourdTask {
    int index = 0;  // from 0
    int type = 0, target = 0, target_amount = 0;
    std::string desc;
    ItemTriples rewards;
    // `bonusColumns` reads at most ten numbered groups, so an eleventh reward in a row would not
    // be read.
    FIELDS(index, type, target, target_amount, desc, bonusColumns(rewards))
};

// The tasks of a chain share the one `openday` of its config.
struct GourdTaskChain {
    struct Config {
        int openday = 0;
        FIELDS(openday)
    } config;
    std::vector<GourdTask> tasks;
    FIELDS(config, tasks)
};

struct GourdEvent {
    struct Info {
        int duration = 0;  // days from the start that the server reports
        std::string begin_time, end_time;
        ItemTriple prize;
        // The prize is a single triple put together from three columns with their own names,
        // unlike the numbered rewards elsewhere in this event.
        FIELDS(duration, begin_time, end_time, group(prize, "huluwa_item_type", "huluwa_item_id", "huluwa_item_num"))
    } info;
    struct Box {
        int score = 0;
        ItemTriples rewards;
        FIELDS(score, bonusColumns(rewards))
    };
    struct Boss {
        int score = 0;
        std::string showbag;
        FIELDS(score, showbag)
    };
    std::vector<GourdTaskChain> tasks_info;
    std::vector<Box> scorebox;
    // A map, because stages are found by their id; the boxes above have no key and go by position.
    std::map<int, Boss> score_level;  // by stage id
    FIELDS(info, tasks_info, scorebox, score_level)
};

// The values run from 0 for Any to 5 for Female in the order written. Inserting a need in the
// middle would shift the numbers of those after it.
enum class BusyHeroNeed { Any, Attack, Defence, Support, Male, Female };

struct BusyTask {
    std::string title, content;
    // Any is the default, so a task that names no need accepts every hero in this respect.
    BusyHeroNeed need_1 = BusyHeroNeed::Any;
    int charactor_1 = 0, charactor_2 = 0;  // the personalities that earn a bonus
    int hero_num = 0;
    int pinzhi_min = 0, pinzhi_max = 0;
    FIELDS(title, content, need_1, charactor_1, charactor_2, hero_num, pinzhi_min, pinzhi_max)
};

// What a task of some number of stars costs and pays.
struct BusyTaskGrade {
    int huoyue = 0;  // activity points
    int score = 0;
    int item_num = 0;  // official silver
    int exp = 0;
    FIELDS(huoyue, score, item_num, exp)
};

struct BusyLevelReward {
    int level = 0;
    ItemTriples rewards;
    FIELDS(level, bonusColumns(rewards))
};

// One row covers a range of ranks, from `begin` to `finish`, with the same rewards.
struct BusyRankReward {
    int begin = 0, finish = 0;
    ItemTriples rewards;
    FIELDS(begin, finish, bonusColumns(rewards))
};

struct BusyStorehouse {
    struct Desc {
        // Gathered from up to four numbered columns into one list, so its length tells how many
        // refreshes the table sets.
        std::vector<int> refreshHours;
        FIELDS(columns(refreshHours, "refresh_time_#").upTo(4))
    } desc;
    struct Cost {
        ItemTriple item;
        // Wrapped in a struct of its own because the three columns bear special names that a bare
        // item triple does not know.
        FIELDS(group(item, "restore_item_currency_type", "restore_item_cost_id", "restore_item_cost_amount"))
    };
    std::vector<Cost> costs;
    FIELDS(desc, costs)
};

struct BusyLordEvent {
    struct Info {
        std::string begin_time, end_time;
        int day_max_huoyue = 0;
        ActivityMail mail;
        // `inlined` takes the mail's three texts from the same row as the times, not from a nested
        // record.
        FIELDS(begin_time, end_time, day_max_huoyue, inlined(mail))
    } info;
    struct Level {
        int exp = 0;  // to the next level
        FIELDS(exp)
    };
    struct Bonus {
        int add_percent = 0;
        FIELDS(add_percent)
    };
    std::vector<Level> level_exp;
    // The two pools are maps, so their keys come from the table and may have gaps; the lists
    // around them are numbered by their rows.
    std::map<int, BusyTask> event_pool;
    std::map<int, BusyTaskGrade> pinzhi_pool;
    // Suits `eventCost`: with steps of 10 and 20, the first purchase costs 10, and the second and
    // every later one 20.
    std::vector<EventCostStep> change_cost;
    std::vector<BusyLevelReward> level_reward;
    std::vector<BusyRankReward> score_rank_reward;
    // The row's position in `charactor_add` is the personality level, so a row left out would move
    // the bonus of each level after it.
    std::vector<Bonus> charactor_add, level_add;
    BusyStorehouse data;
    FIELDS(info, level_exp, event_pool, pinzhi_pool, change_cost, level_reward, score_rank_reward, charactor_add,
           level_add, data)
};

struct CelebrationWelfare {
    std::string desc;
    int target_amount = 0;
    ItemTriples rewards;
    int jump = 0, params = 0;
    FIELDS(desc, target_amount, rewardColumns(rewards), jump, params)
};

// Takes up to three kinds of cost and gives up to three kinds of goods in one exchange.
struct CelebrationExchange {
    ItemTriples goods, costs;
    int max_count = 0;
    double discount = 10;  // 10 is none
    FIELDS(columns(goods, "des_type_#", "des_id_#", "des_amount_#").upTo(3),
           columns(costs, "source_type_#", "source_id_#", "source_amount_#").upTo(3), max_count, discount)
};

struct CelebrationDay {
    // The key already carries the day: position 3 of day 2 is 2003.
    std::map<int, CelebrationWelfare> fuli;    // by day x 1000 + position; the first is the login gift
    // A list, unlike `fuli`, so the server's number has to be built from the day and the row's
    // position.
    std::vector<CelebrationExchange> duihuan;  // the server knows one as day x 1000 + position
    FIELDS(fuli, duihuan)
};

// Trees have no id in the row; `get_target_xuyuanshu` finds them by position, from 1.
struct WishingTree {
    ItemTriple reward;
    int source_amount = 0;  // wish charms
    int get_time = 0;       // seconds that a wish runs
    FIELDS(group(reward, "reward_type", "reward_id", "reward_amount"), source_amount, get_time)
};

// Serves both box lists of the celebration, `scorebox` and `bigbox`.
struct CelebrationBox {
    int score = 0;
    ItemTriples rewards;
    FIELDS(score, rewardColumns(rewards))
};

struct CelebrationPointSource {
    std::string desc;
    int score = 0;
    int jump = 0, params = 0;
    FIELDS(desc, score, jump, params)
};

struct WishingCelebrationConfig {
    ActivityWindow info;
    // The number of rows also sets how long the celebration stays open, so adding or removing a
    // day changes its end.
    std::vector<CelebrationDay> daily_task;
    std::vector<WishingTree> xuyuanshu;
    std::vector<CelebrationBox> scorebox, bigbox;
    std::vector<CelebrationPointSource> task_score;
    FIELDS(info, daily_task, xuyuanshu, scorebox, bigbox, task_score)
};

// Each member stands for one table, with a nested struct for the table's single root entry. FIELDS
// lists them without another name, so renaming a member also changes what is looked for in the
// data.
struct FestivalEventTables {
    struct {
        // Keyed by series, the number that `getGourdLinakgeInfo` takes.
        std::map<int, GourdEvent> huluwa_config;
        FIELDS(huluwa_config)
    } huluwa_xml;
    struct {
        std::vector<BusyLordEvent> ibusy_config;
        FIELDS(ibusy_config)
    } ibusy_xml;
    struct {
        WishingCelebrationConfig activity_config;
        FIELDS(activity_config)
    } xuyuanqingdian_xml;
    FIELDS(huluwa_xml, ibusy_xml, xuyuanqingdian_xml)
};

// Empty when the table lacks the series, so test the result before using it.
Record<GourdEvent> getGourdLinakgeInfo(int series);

const std::vector<BusyLordEvent>& getLeaderBusyData();
const BusyLordEvent& busyLordEvent();  // the one entry in use
// No value means that the level has no row.
std::optional<int> getLeaderAddPercent(int personalityLevel);

const ActivityWindow& get_xuyuanqingdian_info();
const std::vector<CelebrationDay>& get_xuyuanqingdian_daily_task();
// Days count from 1, as in `CelebrationProgress`; the result is empty for a day outside the list.
Record<CelebrationDay> get_task_atTargetDay(int day);
const std::vector<WishingTree>& get_xuyuanqingdian_xuyuanshu();
Record<WishingTree> get_target_xuyuanshu(int tree);
const std::vector<CelebrationBox>& get_xuyuanqingdian_scorebox();
const std::vector<CelebrationBox>& get_xuyuanqingdian_bigbox();
const std::vector<CelebrationPointSource>& get_xuyuanqingdian_task_score();

struct CelebrationProgress {
    // Can be below 1 before the start and above the number of daily tasks after the end, so check
    // `open` before using it to pick a day.
    int day = 0;
    bool open = false;
};

// It lasts as many days as it has daily tasks, whatever its window's last day.
CelebrationProgress celebrationProgress(const RoleCalendar& calendar);
