#pragma once

#include "base/accessors.h"
#include "base/state.h"
#include "player/modes/opponent.h"
#include "protocol/team_war_blocks.h"

// The co-operative team war: the player's record, the room, a page of rooms and the coming fight.
class TeamWarData {
    bool loaded_ = false;
    TeamWarRecord m_aTeamData;
    TeamWarRoomInfo m_aTeamInfo;
    std::vector<int> m_teamorder;
    TeamWarRoomPage curTeamListInfo;
    std::vector<PVPEnemyModel> m_aTeamFightInfo;

public:
    static constexpr Scope scope = Scope::Player;

    // A change of team clears the team's chat.
    void setTeamData(const TeamWarRecord& record);
    GETTER(isLoaded, loaded_)
    GETTER(getTeamData, m_aTeamData)
    ACCESSORS(getTeamAutoReady, setTeamAutoReady, m_aTeamData.m_bAutoReady)
    GETTER(getTeamLotteryLucky, m_aTeamData.m_iLotteryLucky)
    ACCESSORS(getTeamInfo, setTeamInfo, m_aTeamInfo)
    ACCESSORS(gerTeamOrder, serTeamOrder, m_teamorder)
    ACCESSORS(getCurTeamList, setCurTeamList, curTeamListInfo)
    GETTER(getTeamFightInfo, m_aTeamFightInfo)
    void setTeamFightInfo(const std::vector<OpponentRecord>& opponents) {
        m_aTeamFightInfo = {opponents.begin(), opponents.end()};
    }
    std::int64_t getMyTeamTotalPower() const;
};

namespace qxdata {
TeamWarData& TeamWar();
}
