/*
 * Keeps the state of the guild war and serves both sides' strongholds by power. `initBase` must
 * have stored a state before the lists hold anything. The sorting happens in place when a list is
 * asked for, so the stored order itself changes, and the setters find a stronghold by its
 * defender's key instead of its position.
 */
#include "player/modes/guild_war.h"

#include <algorithm>

#include "player/base.h"

namespace {

using Strongholds = std::vector<StrongholdRow>;

// Strongest first. Being stable, the sort keeps defenders of equal power in their order, so
// repeated calls don't shuffle positions. The result is the stored list itself, not a copy.
const Strongholds& sortByPower(Strongholds& strongholds) {
    std::ranges::stable_sort(strongholds, std::greater(),
                             [](const StrongholdRow& held) { return held.defender.fight; });
    return strongholds;
}

Found<StrongholdRow> defendedBy(Strongholds& strongholds, PlayerKey defender) {
    return findFirst(strongholds, [&](const StrongholdRow& held) { return held.defender.key() == defender; });
}

}  // namespace

GuildWarData& qxdata::GVG() { return state<GuildWarData>(); }

void GuildWarData::initBase(const GuildWarState& war) {
    // Guards the `front()` calls below, which need at least one stronghold.
    if (war.m_stSelfAreaVec.empty()) return;
    m_gvg = war;
    // Our own group is read from the first stronghold's defender, whereas the enemy's has fields
    // of its own in the state. Rewards waiting in the box are not touched.
    m_iselfShowGroupID = war.m_stSelfAreaVec.front().defender.m_iShowGroupID;
    m_strSelfGroupName = war.m_stSelfAreaVec.front().defender.m_strGroupName;
}

const Strongholds& GuildWarData::getMyGuildRanks() { return sortByPower(m_gvg.m_stSelfAreaVec); }
const Strongholds& GuildWarData::getEnemyGuildRanks() { return sortByPower(m_gvg.m_stDstAreaVec); }

bool GuildWarData::hasOwnStronghold(PlayerKey defender) {
    sortByPower(m_gvg.m_stSelfAreaVec);
    return static_cast<bool>(defendedBy(m_gvg.m_stSelfAreaVec, defender));
}

void GuildWarData::setMyGuildBitMap(PlayerKey defender, std::string occupation) {
    if (const auto held = defendedBy(m_gvg.m_stSelfAreaVec, defender)) held->occupation = std::move(occupation);
}

void GuildWarData::setEnemyBitName(PlayerKey defender, std::vector<std::string> occupiers) {
    if (const auto held = defendedBy(m_gvg.m_stSelfAreaVec, defender)) held->occupiers = std::move(occupiers);
}

GuildWarSides GuildWarData::getGroupInfo() const {
    return {m_gvg.m_iDstShowGroupID, m_gvg.m_strDstGroupName, m_gvg.m_strDstGuildName,
            m_iselfShowGroupID,      m_strSelfGroupName,      qxdata::Base().getGuildName()};
}
