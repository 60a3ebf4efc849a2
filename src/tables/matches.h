#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/found.h"
#include "tables/mode_rows.h"
#include "tables/robots.h"

// The two matched modes: the ranked match and fair PVP.

struct RankedSettings {
    int daily_award_count = 0;  // fights a day that earn the daily reward
    int match_min_level = 0;
    int baodi_match_level = 0;
    int baodi_fail_count = 0;
    int baodi_match_robot_delta = 0;
    FIELDS(daily_award_count, match_min_level, baodi_match_level, baodi_fail_count, baodi_match_robot_delta)
};

struct RankedTier {
    std::string name;
    int segments = 0;  // the division within its group
    int score = 0;     // the lowest of the tier
    double enemy_hp_ratio = 1, enemy_atk_ratio = 1;
    int win_score = 0, lose_score = 0;
    int match_min_level = 0, match_max_level = 0;  // the opponents' tiers

    // The server's matching rules.
    int minimum_power = 0, normal_power = 0;
    double match_minimum_power_min_ratio = 0, match_minimum_power_max_ratio = 0;
    double match_power_min_ratio = 0, match_power_max_ratio = 0;
    double match_normal_power_min_ratio = 0, match_normal_power_max_ratio = 0;
    int match_robot_info_start = 0, match_robot_info_end = 0;
    int match_robot_fight_start = 0, match_robot_fight_end = 0;
    FIELDS(name, segments, score, enemy_hp_ratio, enemy_atk_ratio, win_score, lose_score, match_min_level,
           match_max_level, minimum_power, normal_power, match_minimum_power_min_ratio, match_minimum_power_max_ratio,
           match_power_min_ratio, match_power_max_ratio, match_normal_power_min_ratio, match_normal_power_max_ratio,
           match_robot_info_start, match_robot_info_end, match_robot_fight_start, match_robot_fight_end)
};

struct RankedStoreRow {
    ItemTriple goods, price;
    int match_level_limit = 0;             // the tier needed
    int total_count = 0, daily_count = 0;  // purchase limits, 0 for none
    FIELDS(group(goods, "item_type", "card_id", "num"), group(price, "price_type", "price_id", "price_num"),
           match_level_limit, total_count, daily_count)
};

struct RankedMatch {
    RankedSettings match_info;
    std::vector<RankedTier> match_level;
    std::vector<RankedStoreRow> match_store;
    std::map<int, BonusItems> daily_award;  // by tier
    std::map<int, BonusItems> max_award;    // for first reaching a tier; not every tier has one
    FIELDS(match_info, match_level, match_store, daily_award, max_award)
};

struct FairPvpSettings {
    int total_quality = 0;  // the budget of the five picked heroes
    int total_win_count = 0, total_fail_count = 0;
    int option_card_count = 0;
    ItemTriple refreshCost;
    FIELDS(total_quality, total_win_count, total_fail_count, option_card_count,
           group(refreshCost, "refresh_item_type", "refresh_item_id", "refresh_item_amount"))
};

// What every hero has in fair PVP.
struct FairPvpAttributes {
    int card_color = 0;
    int card_star = 0;
    int card_level = 0;
    std::array<int, 4> skill_levels{};
    FIELDS(card_color, card_star, card_level, columns(skill_levels, "skill_level#").upTo(4))
};

struct FairPvpWinRow {
    ItemTriples rewards;
    std::string box_icon;
    bool show_client = false;
    BonusFactors factors;
    std::string sender, title, content;
    std::vector<int> not_match_cards;
    FIELDS(columns(rewards, "bonus_item_type_#", "bonus_item_id_#", "bonus_item_num_#").upTo(3), box_icon, show_client,
           inlined(factors), sender, title, content, columns(not_match_cards, "not_match_card_#").upTo(10))
};

// By the number of wins, from 0.
using FairPvpWinRows = std::map<int, FairPvpWinRow>;

struct FairPvp {
    FairPvpSettings fair_info;
    WeeklyOpenings fair_open;
    FairPvpAttributes fair_attr;
    FairPvpWinRows win_data, activity_win_data;
    FIELDS(fair_info, fair_open, fair_attr, win_data, activity_win_data)
};

struct MatchTables {
    struct Ranked {
        RankedMatch root;
        FIELDS(root)
    } match_pvp_xml;
    struct Fair {
        FairPvp root;
        FIELDS(root)
    } fair_pvp_xml;
    FIELDS(match_pvp_xml, fair_pvp_xml)
};

const MatchTables& matchTables();

const RankedMatch& get_all_match_pvp_info();
const RankedSettings& get_match_pvp_info();
const std::vector<RankedTier>& get_match_pvp_level();
// Tiers count from 1.
Record<RankedTier> get_cur_match_pvp_level(int tier);
std::optional<int> getCurScoreByLevel(int tier);
// The tier of a score; the last one for a score that no other covers.
int getLevelByScore(std::int64_t score);
inline constexpr auto& calMatchPVPRank = getLevelByScore;
const std::vector<RankedStoreRow>& get_match_pvp_store();
const std::map<int, BonusItems>& get_match_pvp_daily_award();
Record<BonusItems> get_cur_match_pvp_daily_award(int tier);
const std::map<int, BonusItems>& get_match_pvp_max_award();

const FairPvp& get_fair_pvp_data();
const FairPvpSettings& get_fair_info();
const WeeklyOpenings& get_fair_open();
const FairPvpAttributes& get_fair_attr();
const FairPvpWinRows& get_win_data(bool inBonusPeriod);
