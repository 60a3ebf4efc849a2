#include "player/modes/team_war.h"

#include "player/social/chat.h"

TeamWarData& qxdata::TeamWar() { return state<TeamWarData>(); }

void TeamWarData::setTeamData(const TeamWarRecord& record) {
    loaded_ = true;
    if (std::exchange(m_aTeamData, record).m_iCurrentTeamID != record.m_iCurrentTeamID) qxdata::Chat().clearTeamData();
}

std::int64_t TeamWarData::getMyTeamTotalPower() const {
    std::int64_t power = 0;
    for (const TeamWarMember& member : m_aTeamInfo.room.members) power += member.card.power;
    return power;
}
