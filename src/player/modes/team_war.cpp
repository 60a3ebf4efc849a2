/*
 * Holds the logic behind the co-operative team war: questions about the room, counts of main and
 * help fights, and the choice of heroes to offer. Room answers read the member list of the last
 * team info stored, in which the leader comes first. Fight counts set the number done in the
 * player's own record against the limits in the settings table, so they change when either is
 * replaced.
 */
#include "player/modes/team_war.h"

#include <algorithm>
#include <ranges>

#include "base/found.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/social/chat.h"
#include "tables/team_war.h"

TeamWarData& qxdata::TeamWar() { return state<TeamWarData>(); }
TeamWarAskFlags& qxdata::TeamWarAsks() { return state<TeamWarAskFlags>(); }

void TeamWarData::setTeamData(const TeamWarOwnRecord& record) {
    loaded_ = true;
    // The exchange stores the new record before the ids are compared, so whatever reacts to the
    // clearing already reads the new team.
    if (std::exchange(m_aTeamData, record).m_iCurrentTeamID != record.m_iCurrentTeamID) qxdata::Chat().clearTeamData();
}

std::int64_t TeamWarData::getMyTeamTotalPower() const {
    std::int64_t power = 0;
    for (const TeamWarMember& member : m_aTeamInfo.room.m_stPlayerVec) power += member.card.power;
    return power;
}

namespace {

// Both uin and group must match; a member with the same uin in another group is someone else.
bool isPlayer(const TeamWarPlayer& player) {
    return player.uin == qxdata::Base().getUin() && player.groupId == qxdata::Base().getGroupID();
}

}  // namespace

// The pointer leads into the stored room, so it must not be kept across a setTeamInfo. It is null
// when the player is not in the room.
const TeamWarMember* TeamWarData::ownMember() const {
    const auto& members = room().m_stPlayerVec;
    const auto own = std::ranges::find_if(members, [](const TeamWarMember& m) { return isPlayer(m.player); });
    return own == members.end() ? nullptr : &*own;
}

bool TeamWarData::IsMelader() const {
    return !room().m_stPlayerVec.empty() && isPlayer(room().m_stPlayerVec.front().player);
}

bool TeamWarData::isMeReady() const {
    const TeamWarMember* own = ownMember();
    return own && own->ready;
}

bool TeamWarData::isFullAndReady() const {
    const auto& members = room().m_stPlayerVec;
    // The size is checked first, since all_of is also true of an empty range.
    return members.size() == 5 &&
           std::ranges::all_of(members | std::views::drop(1), [](const TeamWarMember& m) { return m.ready; });
}

ItemTriples TeamWarData::chestCards(int chest) const {
    const auto cards = lookup(m_aTeamData.m_stBoxItem, chest);
    return cards ? *cards : ItemTriples{};
}

// With 3 main and 2 help fights, 2 done gives Main, 3 or 4 give Help, and 5 gives NoReward.
FightStanding teamWarStanding() {
    const int done = qxdata::TeamWar().getTeamData().m_iHadFightCount;
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    if (done < settings.fight_count) return FightStanding::Main;
    if (done < settings.fight_count + settings.help_count) return FightStanding::Help;
    return FightStanding::NoReward;
}

int mainFightsLeft() {
    return std::max(getTeamWarBaseInfo().fight_count - qxdata::TeamWar().getTeamData().m_iHadFightCount, 0);
}

// Help fights are used up only after the main ones. With 3 and 2, one done leaves 2 main and 2
// help; four done leave 0 and 1.
int helpFightsLeft() {
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    if (mainFightsLeft() > 0) return settings.help_count;
    return std::max(settings.fight_count + settings.help_count - qxdata::TeamWar().getTeamData().m_iHadFightCount, 0);
}

HeroOffer getMaxPowerHero(int count) {
    std::vector<std::pair<std::int64_t, int>> heroes;
    for (const int id : qxdata::Heros().getAllRealHeroID()) {
        heroes.emplace_back(qxdata::Heros().getHero(id)->getFight(true), id);
    }
    // Pairs sort by power first, so among heroes of equal power the higher id goes ahead.
    std::ranges::sort(heroes, std::greater());
    HeroOffer offer;
    for (const auto& [power, id] : heroes | std::views::take(count)) offer[id] = power;
    return offer;
}
