/*
 * Answers the arena's questions about settings, rank rewards, purchase prices and territory camps
 * from the loaded ArenaTables. Private accessors pick the table, and the public functions look up
 * rows or calculate from them. The rank record payout relies on recordRowOf for both ranks and
 * then sums the rows between them.
 */
#include "tables/arena.h"

#include <algorithm>

#include "base/number.h"
#include "tables/read_area.h"

void tables::readArenaTables(TableSet& set) { readArea<ArenaTables>(set); }
const ArenaTables& arenaTables() { return tables::area<ArenaTables>(); }

namespace {

const PvpConfig& config() { return arenaTables().pvp_config_xml.pvp_config; }
const CrossFight& crossFight() { return arenaTables().cross_fight_xml.cross_fight; }
const Territory& territory() { return arenaTables().pvp_territory_xml.pvp_territory; }

// Purchases past the end are held at the last price: with 3 prices, purchase 5 reads position 3.
// Only the upper end is held, so callers count purchases from 1.
Record<PurchaseCost> priceOf(const std::vector<PurchaseCost>& prices, int purchase) {
    return atPosition(prices, std::min<std::int64_t>(purchase, std::ssize(prices)));
}

}  // namespace

const ArenaSettings& pvp_config_xml_data() { return config().main; }
const ArenaEventRewards& pvp_config_xml_activity_data() { return config().activity; }

const std::vector<RankRewardRow>& ranklist_data(std::string_view kind) {
    const auto list = lookup(arenaTables().ranklist_xml.data_ranklist, kind);
    // The list is dereferenced on the next line, so fail must not return.
    if (!list) fail("ranklist_xml has no list \"{}\"", kind);
    return list->award_list;
}

const std::vector<RankRewardRow>& pvp_rule_reward_data(std::string_view kind) { return ranklist_data(kind); }

const std::vector<RankRecordRow>& getPvpRankreward() {
    return arenaTables().rankrecord_xml.data_rankrecord.pvp_rank_record_reward.record_award_list;
}

namespace {

// The last row, counting from 1, whose range holds the rank; 0 when none does.
int recordRowOf(int rank) {
    const std::vector<RankRecordRow>& rows = getPvpRankreward();
    int position = 0;
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
        if (rows[row - 1].min <= rank && rank <= rows[row - 1].max) position = row;
    }
    return position;
}

}  // namespace

std::optional<std::int64_t> getPvpRecordDiamonds(int bestRank, int rank) {
    constexpr int WITHOUT_BEST = 198;  // past the last of the 197 rows
    // A best rank of 0 means none yet and has to be tested first, as it would otherwise pass for
    // better than any rank.
    if (bestRank != 0 && bestRank <= rank) return std::nullopt;
    const int from = recordRowOf(rank), to = bestRank == 0 ? WITHOUT_BEST : recordRowOf(bestRank);
    if (from == 0 || from >= to) return std::nullopt;
    std::int64_t diamonds = 0;
    // Pays each bracket newly reached, from that of the rank up to but not including that of the
    // old best: going from row 5 to row 3 pays rows 3 and 4. Staying within one row has already
    // returned nothing above.
    for (int row = from; row < to; ++row) {
        if (const auto step = atPosition(getPvpRankreward(), row)) diamonds += step->amount;
    }
    return diamonds;
}

BonusFactors getPassKillAddition(int pass, int teamLevel) {
    constexpr BonusFactors NO_ROW{0, 0, 0, 0};
    const auto& floors = config().pass_kill;
    // Finds the highest key that does not exceed the team level: with keys 1, 30 and 60, level 45
    // stops at 60 and steps back to 30. A level below the first key has nothing to step back to,
    // hence the check for begin().
    const auto above = floors.upper_bound(teamLevel);
    if (above == floors.begin()) return NO_ROW;
    const auto factors = lookup(std::prev(above)->second, pass);
    return factors ? *factors : NO_ROW;
}

const CrossFightSettings& get_cross_fight_info() { return crossFight().info; }
int get_cross_fight_refresh_cost(int purchase) { return priceOf(crossFight().cost, purchase)->cost; }

BonusFactors getPVPTerritoryAddition(int camp) {
    const auto factors = lookup(config().pvp_territory, camp);
    // A camp without a row gets the type's own defaults, whereas getPassKillAddition spells out
    // four zeros.
    return factors ? *factors : BonusFactors{};
}

const std::vector<TerritoryCamp>& getTerritoryMapList() { return territory().award; }
int getTerritoryMapListCount() { return static_cast<int>(territory().award.size()); }
Record<TerritoryCamp> getDropTerritory(int camp) { return atPosition(territory().award, camp); }
// Reads the row without a check, so camp has to lie between 1 and getTerritoryMapListCount().
int getDropTerritoryCoin(int camp) { return getDropTerritory(camp)->tactics_coin; }
int getTerritoryCount() { return territory().info.daily_count; }
Record<PurchaseCost> getTerritoryCountCost(int purchase) { return priceOf(territory().cost, purchase); }
Record<TerritoryRobot> getTerritoryBot(int camp) {
    return lookup(arenaTables().pvp_territory_bots_xml.territory, camp);
}

std::pair<int, int> getTerritoryListStart(int camp, int regionSize) {
    const int start = static_cast<int>(floorDivide(camp, regionSize)) * regionSize + 1;
    return {start, start + regionSize};
}

const TerritorySettings& tactics_store_data_info() { return territory().info; }
const std::vector<TerritoryStoreSlot>& tactics_store_item_info() { return territory().store; }
// Gives the amount alone; the currency's type and id are in the refreshCost of
// tactics_store_data_info().
int tactics_store_data_cost() { return static_cast<int>(territory().info.refreshCost.amount); }
int tactics_store_data_refresh() { return territory().info.refresh_store_daily_hour; }
