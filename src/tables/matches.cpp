/*
 * Serves the ranked match and fair PVP data from the installed `MatchTables`.
 * `get_all_match_pvp_info` and `get_fair_pvp_data` give the two roots, and the other accessors
 * pick a part or a row from them without copying it. Tier lookups rest on the order of the
 * `match_level` list.
 */
#include "tables/matches.h"

#include "tables/read_area.h"

void tables::readMatchTables(TableSet& set) { readArea<MatchTables>(set); }
const MatchTables& matchTables() { return tables::area<MatchTables>(); }

const RankedMatch& get_all_match_pvp_info() { return matchTables().match_pvp_xml.root; }
const RankedSettings& get_match_pvp_info() { return get_all_match_pvp_info().match_info; }
const std::vector<RankedTier>& get_match_pvp_level() { return get_all_match_pvp_info().match_level; }
Record<RankedTier> get_cur_match_pvp_level(int tier) { return atPosition(get_match_pvp_level(), tier); }

std::optional<int> getCurScoreByLevel(int tier) {
    const auto row = get_cur_match_pvp_level(tier);
    // Empty for an unknown tier, which keeps it apart from a tier that starts at score 0.
    return row ? std::optional(row->score) : std::nullopt;
}

const std::vector<RankedStoreRow>& get_match_pvp_store() { return get_all_match_pvp_info().match_store; }
const std::map<int, BonusItems>& get_match_pvp_daily_award() { return get_all_match_pvp_info().daily_award; }
Record<BonusItems> get_cur_match_pvp_daily_award(int tier) { return lookup(get_match_pvp_daily_award(), tier); }
const std::map<int, BonusItems>& get_match_pvp_max_award() { return get_all_match_pvp_info().max_award; }

const FairPvp& get_fair_pvp_data() { return matchTables().fair_pvp_xml.root; }
const FairPvpSettings& get_fair_info() { return get_fair_pvp_data().fair_info; }
const WeeklyOpenings& get_fair_open() { return get_fair_pvp_data().fair_open; }
const FairPvpAttributes& get_fair_attr() { return get_fair_pvp_data().fair_attr; }

const FairPvpWinRows& get_win_data(bool inBonusPeriod) {
    return inBonusPeriod ? get_fair_pvp_data().activity_win_data : get_fair_pvp_data().win_data;
}

int getLevelByScore(std::int64_t score) {
    const auto& tiers = get_match_pvp_level();
    const int count = static_cast<int>(tiers.size());
    // A tier runs from its own `score` up to, but not including, the next one's. With tiers at 0,
    // 100 and 200, a score of 150 returns 2, while 250 leaves the loop and returns 3. An empty
    // list gives 0.
    for (int tier = 1; tier < count; ++tier) {
        if (score >= tiers[tier - 1].score && score < tiers[tier].score) return tier;
    }
    return count;
}
