#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/found.h"
#include "tables/mode_rows.h"
#include "tables/robots.h"

// The arena, the rank rewards, pass-and-kill and the territory.

struct ArenaSettings {
    int init_pvp_elo = 0;
    int elo_max_score_get = 0;
    int pvp_daily_challenge_time = 0;
    int pvp_challenge_cd_time = 0;                                // seconds
    double pvp_hp_factor = 1, pvp_attack_factor = 1;              // both sides
    double pvp_enemy_hp_factor = 1, pvp_enemy_attack_factor = 1;  // the enemy, on top
    double matchpvp_hp_factor = 1, matchpvp_attack_factor = 1;
    double fairpvp_hp_factor = 1, fairpvp_attack_factor = 1;
    ItemTriple cooldownCost;
    ItemTriple baseBonus;     // for any fight
    ItemTriple victoryBonus;  // on top, for a win
    FIELDS(init_pvp_elo, elo_max_score_get, pvp_daily_challenge_time, pvp_challenge_cd_time, pvp_hp_factor,
           pvp_attack_factor, pvp_enemy_hp_factor, pvp_enemy_attack_factor, matchpvp_hp_factor, matchpvp_attack_factor,
           fairpvp_hp_factor, fairpvp_attack_factor,
           group(cooldownCost, "refresh_pvp_cd_consume_type", "refresh_pvp_cd_consume_id",
                 "refresh_pvp_cd_consume_amount"),
           group(baseBonus, "base_bonus_item_type", "base_bonus_item_id", "base_bonus_item_num"),
           group(victoryBonus, "victory_bonus_item_type", "victory_bonus_item_id", "victory_bonus_item_num"))
};

// Replaces the two bonuses of the settings while the arena's reward event runs.
struct ArenaEventRewards {
    ItemTriples baseBonus, victoryBonus;
    FIELDS(columns(baseBonus, "base_bonus_item_type_#", "base_bonus_item_id_#", "base_bonus_item_num_#").upTo(10),
           columns(victoryBonus, "victory_bonus_item_type_#", "victory_bonus_item_id_#", "victory_bonus_item_num_#")
               .upTo(10))
};

struct PvpConfig {
    ArenaSettings main;
    ArenaEventRewards activity;
    std::map<int, std::map<int, BonusFactors>> pass_kill;  // by lowest team level, then by pass
    std::map<int, BonusFactors> pvp_territory;             // by camp
    FIELDS(main, activity, pass_kill, pvp_territory)
};

struct RankRewardRow {
    int min = 0, max = 0;  // ranks, both included
    std::string awardname, tiptitle;
    ItemTriples awards;
    FIELDS(min, max, awardname, tiptitle, columns(awards, "award_type_#", "award_id_#", "award_amount_#").upTo(3))
};

struct RankRewardList {
    struct Time {
        int award_time = 0;  // hour of the day
        FIELDS(award_time)
    } award_time;
    struct Mail {
        std::string title, sender, content1, content2;
        FIELDS(title, sender, content1, content2)
    } award_mail;
    std::vector<RankRewardRow> award_list;
    FIELDS(award_time, award_mail, award_list)
};

// Paid once, when the player's best rank first enters the bracket.
struct RankRecordRow {
    int min = 0, max = 0;
    int amount = 0;
    FIELDS(min, max, amount)
};

struct RankRecordList {
    struct Mail {
        std::string title, sender, content;
        int bonus_item_type = 0;
        int bonus_item_id = 0;
        FIELDS(title, sender, content, bonus_item_type, bonus_item_id)
    } record_award_mail;
    std::vector<RankRecordRow> record_award_list;
    FIELDS(record_award_mail, record_award_list)
};

struct CrossFightSettings {
    int play_times_per_day = 0;
    int auto_fight_level = 0;       // opens the quick sweep
    int auto_fight_team_count = 0;  // the last pass that it works for
    FIELDS(play_times_per_day, auto_fight_level, auto_fight_team_count)
};

struct CrossFightAward {
    ItemTriple bonus;
    std::string bonus_cardbag, first_bonus_cardbag;
    FIELDS(group(bonus, "bonus_item_type", "bonus_item_id", "bonus_item_num"), bonus_cardbag, first_bonus_cardbag)
};

struct CrossFight {
    CrossFightSettings info;
    std::vector<PurchaseCost> cost;  // of bought resets
    std::vector<CrossFightAward> award;
    FIELDS(info, cost, award)
};

struct TerritorySettings {
    int daily_count = 0;
    int refresh_store_daily_hour = 0;
    ItemTriple refreshCost;
    FIELDS(daily_count, refresh_store_daily_hour,
           group(refreshCost, "restore_item_currency_type", "restore_item_cost_id", "restore_item_cost_amount"))
};

struct TerritoryCamp {
    int tactics_coin = 0;
    int mapid = 0;      // the camp's stage
    ItemTriples drops;  // the first-conquest reward, two drops of every win, and any store goods it unlocks
    FIELDS(tactics_coin, mapid,
           columns(drops, "consume_item_type_#", "consume_item_id_#", "consume_item_num_#").upTo(10))
};

struct TerritoryRobot : RobotLineupRow {
    int team_score = 0;
    int god_id = 0, god_level = 0;
    int leader_card_id = 0;
    int equip_level_5 = 0, equip_ascand_5 = 0, equip_star_5 = 0;
    FIELDS(inlined<RobotLineupRow>(*this), team_score, god_id, god_level, leader_card_id, equip_level_5, equip_ascand_5,
           equip_star_5)
};

struct TerritoryStoreSlot {
    int index = 0;            // display slot, from 1
    int limit_buy_count = 0;  // 1: a one-time purchase
    FIELDS(index, limit_buy_count)
};

struct Territory {
    TerritorySettings info;
    std::vector<TerritoryCamp> award;
    std::vector<PurchaseCost> cost;  // of bought fights
    std::vector<TerritoryStoreSlot> store;
    FIELDS(info, award, cost, store)
};

struct ArenaTables {
    struct Config {
        PvpConfig pvp_config;
        FIELDS(pvp_config)
    } pvp_config_xml;
    struct RankLists {
        std::map<std::string, RankRewardList, std::less<>> data_ranklist;
        FIELDS(data_ranklist)
    } ranklist_xml;
    struct RankRecords {
        struct Lists {
            RankRecordList unlimit_rank_record_reward, pvp_rank_record_reward;
            FIELDS(unlimit_rank_record_reward, pvp_rank_record_reward)
        } data_rankrecord;
        FIELDS(data_rankrecord)
    } rankrecord_xml;
    struct PassKill {
        CrossFight cross_fight;
        FIELDS(cross_fight)
    } cross_fight_xml;
    struct Camps {
        Territory pvp_territory;
        FIELDS(pvp_territory)
    } pvp_territory_xml;
    struct CampRobots {
        std::map<int, TerritoryRobot> territory;
        FIELDS(territory)
    } pvp_territory_bots_xml;
    FIELDS(pvp_config_xml, ranklist_xml, rankrecord_xml, cross_fight_xml, pvp_territory_xml, pvp_territory_bots_xml)
};

const ArenaTables& arenaTables();

const ArenaSettings& pvp_config_xml_data();
const ArenaEventRewards& pvp_config_xml_activity_data();
// "pvp_day_reward" or "unlimit_day_reward"; an unknown kind is an error.
const std::vector<RankRewardRow>& ranklist_data(std::string_view kind);
const std::vector<RankRewardRow>& pvp_rule_reward_data(std::string_view kind);
const std::vector<RankRecordRow>& getPvpRankreward();
// The diamonds that reaching `rank` pays on top of a best rank (0: none yet). Nothing when it is no better, or when
// the rank lies in no row.
std::optional<std::int64_t> getPvpRecordDiamonds(int bestRank, int rank);

// All four factors are 0 for a pass or a team level without a row.
BonusFactors getPassKillAddition(int pass, int teamLevel);
const CrossFightSettings& get_cross_fight_info();
// Purchases count from 1; the last price holds past the end of the list.
int get_cross_fight_refresh_cost(int purchase);

BonusFactors getPVPTerritoryAddition(int camp);
const std::vector<TerritoryCamp>& getTerritoryMapList();
int getTerritoryMapListCount();
Record<TerritoryCamp> getDropTerritory(int camp);
int getDropTerritoryCoin(int camp);
int getTerritoryCount();
// Purchases count from 1; the last price holds past the end of the list.
Record<PurchaseCost> getTerritoryCountCost(int purchase);
Record<TerritoryRobot> getTerritoryBot(int camp);
// The first camp of a region and the one after its last.
std::pair<int, int> getTerritoryListStart(int camp, int regionSize);

const TerritorySettings& tactics_store_data_info();
const std::vector<TerritoryStoreSlot>& tactics_store_item_info();
int tactics_store_data_cost();
// Unlike the other stores' refresh hours, this one is never negated for tomorrow.
int tactics_store_data_refresh();
