#pragma once

#include "base/accessors.h"
#include "base/state.h"
#include "player/modes/opponent.h"
#include "protocol/team_war.h"

// The co-operative team war: the player's record, the room, a page of rooms and the coming fight.
class TeamWarData {
    bool loaded_ = false;
    TeamWarOwnRecord m_aTeamData;
    TeamWarRoomInfo m_aTeamInfo;
    std::vector<int> m_teamorder;
    TeamListPage curTeamListInfo;
    std::vector<PVPEnemyModel> m_aTeamFightInfo;

public:
    static constexpr Scope scope = Scope::Player;

    // A change of team clears the team's chat.
    void setTeamData(const TeamWarOwnRecord& record);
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

    const TeamWarTeamRecord& room() const { return m_aTeamInfo.room; }
    // The player's own row of the room, if the room holds it.
    const TeamWarMember* ownMember() const;
    bool IsMelader() const;
    bool isMeReady() const;
    // Five members, all but the leader ready: the room starts by itself.
    bool isFullAndReady() const;
    // The three cards of a passed stage's chest; empty while the server has sent none.
    ItemTriples chestCards(int chest) const;
};

// Whether a join asks first, by kind of join and by what the player has left. They last for the app's run.
struct TeamWarAskFlags {
    static constexpr Scope scope = Scope::Run;
    bool all_check_1 = true, all_check_2 = true;        // joining a listed room: help fights left, none left
    bool random_check_1 = true, random_check_2 = true;  // the same for a random join
};

// What the player's next fight earns, by the fights done.
enum class FightStanding { NoReward, Main, Help };

namespace qxdata {
TeamWarData& TeamWar();
TeamWarAskFlags& TeamWarAsks();
}  // namespace qxdata

FightStanding teamWarStanding();
// Main and help fights left, as the lobby and the room show them.
int mainFightsLeft();
int helpFightsLeft();

// The card ids of the player's `count` strongest recruited heroes, by their cached fight power.
HeroOffer getMaxPowerHero(int count);
