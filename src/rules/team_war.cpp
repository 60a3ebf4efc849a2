/*
 * Works out the team war's badge from the role's loaded record and the base table. The combined
 * check puts the open function and the time limit first, then lets one of the three reasons
 * suffice.
 */
#include "rules/team_war.h"

#include "player/function_open.h"
#include "player/modes/team_war.h"
#include "rules/badges/checks.h"
#include "rules/schedules.h"
#include "tables/guidance.h"
#include "tables/team_war.h"

bool checkTeamWarRed() {
    return isFunctionOpen(FUNCTION_TIMED_PVP) && !getIsTimeEventInLimit(TEAM_WAR_LEVEL_ID) &&
           (checkTeamWarFightCount() || checkTeamWarLevelReward() || checkTeamWarFriendshipPrecious());
}

bool checkTeamWarFightCount() {
    const TeamWarData& war = qxdata::TeamWar();
    return war.isLoaded() && war.getTeamData().m_iHadFightCount < getTeamWarBaseInfo().fight_count;
}

bool checkTeamWarLevelReward() {
    const TeamWarOwnRecord& record = qxdata::TeamWar().getTeamData();
    // The cap matters when the map index runs past the last level: with 7, the search still ends
    // at level 5.
    return anyUpTo(std::min(record.m_iCurrentMapIndex, TEAM_WAR_LEVELS), [&](int level) {
        const auto cards = lookup(record.m_stBoxItem, level);
        return cards && std::ranges::all_of(*cards, [](const ItemTriple& card) { return card.type == 0; });
    });
}

bool checkTeamWarFriendshipPrecious() {
    const ItemTriple& cost = getTeamWarBaseInfo().lotteryCost;
    return getPropNumber(cost) > cost.amount;
}
