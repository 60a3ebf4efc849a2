/*
 * Decides the badges of the endless mode, the tower, the two duel modes and the adventure board.
 * Each rule reads the player's current records and the mode's table when asked, and keeps nothing.
 * Most rules look for a reward that is reached but not yet taken; some also light when a mode has
 * not been entered or set up. For the adventure board, the map's check comes first and then hands
 * its nodes to the reward test.
 */
#include "rules/badges/challenges.h"

#include "base/game_constants.h"
#include "base/lists.h"
#include "host/review_mode.h"
#include "player/buy_resource.h"
#include "player/function_open.h"
#include "player/modes/adventure.h"
#include "player/modes/pvp.h"
#include "rules/badges/checks.h"
#include "rules/schedules.h"
#include "rules/seen_marks.h"
#include "tables/adventure.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "tables/matches.h"

namespace {

constexpr int TREASURE_MAP_FRAGMENTS = 9;

// Tiers are numbered from 1 in the record of claims, and a score equal to the tier's need is
// enough.
bool hasTierWaiting(const std::vector<EndlessScoreTier>& tiers, std::string_view taken, std::int64_t score) {
    return anyRow(tiers, [&](const EndlessScoreTier& tier, int number) {
        return !isEndlessTierClaimed(taken, number) && score >= tier.need_total_score;
    });
}

// Searches for a missing fragment among numbers 1 to 9, so one gap makes it false.
bool hasAllFragments(const AdventureMapRow& map) {
    return !anyUpTo(TREASURE_MAP_FRAGMENTS, [&](int fragment) { return !isTierSet(map.fragments, fragment); });
}

}  // namespace

bool isClombTowerFreeRefrush() {
    // The row wanted is that of the next reset: after 2 resets, row 3. Past the last row there is
    // no price and hence no badge.
    const auto reset = atPosition(getClimbResetCostList(), qxdata::BuyResource().GetTowerInfo().m_iResetCount + 1);
    return reset && reset->cost <= 0 && isFunctionOpen(FUNCTION_TOWER);
}

const std::vector<EndlessScoreTier>& getUnlimitDailyReward() {
    const EndlessMode& mode = unlimit_level_xml_data();
    return checkSystemInActivityTime(system_activity_time_unlimit) ? mode.daily_activity_phase_reward
                                                                   : mode.daily_phase_reward;
}

// The daily tiers are measured by today's total and the others by `getUnlimitScore`, each with its
// own record of claims.
bool hasEndlessTierWaiting() {
    const BaseData& player = qxdata::Base();
    return hasTierWaiting(getUnlimitDailyReward(), player.getUnlimitLevelPhaseBonus(),
                          player.getUnlimitLevelTotalScoreToday()) ||
           hasTierWaiting(unlimit_level_xml_data().max_phase_reward, player.getUnlimitLevelHistoryPhaseBonus(),
                          player.getUnlimitScore());
}

// A score of 0 today also lights the badge, as long as the feature is open.
bool EndlessHaveReward() {
    return hasEndlessTierWaiting() ||
           (qxdata::Base().getUnlimitLevelTotalScoreToday() == 0 && isFunctionOpen(FUNCTION_ENDLESS));
}

bool checkMatchPVPAwardRed() {
    const MatchPvpData& ladder = qxdata::MatchPVP();
    // The table's key serves both as the level to reach and as the bit that records the award.
    return isFunctionOpen(FUNCTION_PEAK_DUEL) && std::ranges::any_of(get_match_pvp_max_award(), [&](const auto& award) {
               return award.first <= ladder.getMaxLevel() && !isBitSet(ladder.getMaxBonusBitmap(), award.first);
           });
}

bool checkMatchPVPRed() {
    return isFunctionOpen(FUNCTION_PEAK_DUEL) && (isUnvisited("matchpvp") || checkMatchPVPAwardRed());
}

bool checkFairPVPRed() {
    // The loaded test keeps data that has not arrived from passing for an empty team.
    return !getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID) && qxdata::FairPVP().isLoaded() &&
           qxdata::FairPVP().getTeam().empty();
}

bool isOpenQiYu() { return sdk::GetIOSDebug() || qxdata::Base().getLevel() >= getQiYuOpenLevel(); }
bool checkDailyQiYuTodayRed() { return isNotEnteredToday("qiyu_visit_time"); }

bool checkQiYuRedPoint(int type) {
    if (!isOpenQiYu()) return false;
    // This stands before the map is looked at, so the daily adventure lights on a new day even
    // without a map.
    if (type == DAILY_ADVENTURE && checkDailyQiYuTodayRed()) return true;
    const auto map = qxdata::QiYu().getQiYuData(type);
    // A map that ends at this very second already counts as over.
    if (!map || map->mapId == 0 || map->endTime <= getServerTime()) return false;
    return hasAllFragments(*map) || std::ranges::any_of(map->nodes, hasAdventureRewardWaiting);
}

// Nodes in a state other than Opened have nothing to give. Some kinds then pass at once, while the
// vault and the furnace depend on the event's numbers.
bool hasAdventureRewardWaiting(const AdventureNodeRow& node) {
    if (node.state != AdventureNodeState::Opened) return false;
    const std::vector<std::int64_t>& data = node.event.numbers;
    switch (static_cast<AdventureEventKind>(node.event.type)) {
        using enum AdventureEventKind;
        case GoodFortune:
        case Fate:
        case HealingSpring:
        case WarTotem:
        case UltimateTreasure:
        case Tombstone: return true;
        case Vault: return !contains(data, 1);  // its first box is free
        // The size test guards the second number: {5, 2} passes, {5, 0} and {5} do not.
        case Furnace: return data.size() > 1 && data[1] > 0;
        default: return false;
    }
}
