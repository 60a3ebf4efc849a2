#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/found.h"
#include "tables/mode_rows.h"
#include "tables/robots.h"

// The server-wide campaign.

struct EntireWarSettings {
    int max_action_coin = 0;
    int action_coin_interval = 0;  // seconds for each regained action point
    int init_action_coin = 0;
    std::string show_final_bag;
    int default_treasure_count = 0;
    int month_add_treasure_count = 0, silver_month_add_treasure_count = 0, gold_month_add_treasure_count = 0;
    std::string strat_mail_sender, start_mail_title, start_mail_content;
    FIELDS(max_action_coin, action_coin_interval, init_action_coin, show_final_bag, default_treasure_count,
           month_add_treasure_count, silver_month_add_treasure_count, gold_month_add_treasure_count, strat_mail_sender,
           start_mail_title, start_mail_content)
};

enum class WarCityKind { SmallCity = 1, Pass, City, Quiz, Arsenal, Granary, Market, Treasury, SweepPoint, Palace };

struct LineupLimit {
    enum class Kind {
        None,
        MostHeroes,
        Roles,         // three digits: 1 allows attack, defence and support heroes in turn
        RequiredHero,  // a card id; 10 and 11 stand for the lead hero
        Gender,
    };

    Kind type = Kind::None;
    int num = 0;
    FIELDS(type, num)
};

struct WarCity {
    int pre_id = 0;  // the city to capture first, 0 for none
    WarCityKind level_type = WarCityKind::SmallCity;
    std::string name;
    int power = 0;  // recommended, before the world level's ratio
    int hard = 0;
    std::array<LineupLimit, 2> limits;
    int level_min = 0, level_max = 0;  // stage ids; robot ids at a pass
    int win_count_type = 0;
    int bonus_contribution = 0;
    int bonus_action_coin = 0;
    int bonus_buff_type = 0, bonus_buff_percentage = 0, bonus_buff_time = 0;
    ItemTriples rewards;
    FIELDS(pre_id, level_type, name, power, hard, group(limits[0], "limit_type_1", "limit_num_1"),
           group(limits[1], "limit_type_2", "limit_num_2"), level_min, level_max, win_count_type, bonus_contribution,
           bonus_action_coin, bonus_buff_type, bonus_buff_percentage, bonus_buff_time,
           columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(4))

    void afterDecode() { dropEmptySlots(rewards); }
};

struct MilitaryRank {
    int cost_contribution = 0;  // to rise to the next rank
    double atk = 0, def = 0, hp = 0, cri = 0;
    FIELDS(cost_contribution, atk, def, hp, cri)
};

struct WarFinalReward {
    int level_count = 0;  // captured cities needed
    ItemTriples rewards;
    FIELDS(level_count, columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(2))
};

struct WarRankReward {
    int min = 0, max = 0;
    ItemTriples rewards;
    FIELDS(min, max, columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(2))
};

struct EntireWar {
    struct WinCount {
        int count = 0;
        FIELDS(count)
    };
    struct WorldRatio {
        double ratio = 1;
        FIELDS(ratio)
    };

    EntireWarSettings info;
    std::vector<WarCity> war;
    std::map<int, MilitaryRank> military_rank;  // from 0, no rank
    std::vector<WarFinalReward> final_reward;
    std::vector<PurchaseCost> buy_action_coin;
    std::map<int, std::map<int, WinCount>> win_count_type;  // by type, then by lowest world level
    std::vector<WarRankReward> rank_reward;
    std::map<int, RobotLineupRow> pvpbotlist;
    std::map<int, WorldRatio> world_level_ratio;
    FIELDS(info, war, military_rank, final_reward, buy_action_coin, win_count_type, rank_reward, pvpbotlist,
           world_level_ratio)
};

struct EntireWarTables {
    struct Table {
        EntireWar entire_war;
        FIELDS(entire_war)
    } entire_war_xml;
    FIELDS(entire_war_xml)
};

const EntireWar& getEntireWarData();
Record<RobotLineupRow> getEntireWarPVPBot(int botId);
// A robot without a row is logged and left unchanged.
BonusFactors getEntireWarPVPAddition(int botId);
double getEntireWarWorldAddition(int worldLevel);
