#pragma once

#include "base/accessors.h"
#include "base/state.h"
#include "player/modes/opponent.h"
#include "protocol/guild_blocks.h"

struct GuildWarSides {
    int enemyGroupID = 0;
    std::string enemyGroupName, enemyGuildName;
    int myGroupID = 0;
    std::string myGroupName, myGuildName;
};

// The guild war as its map shows it.
class GuildWarData : public MatchedOpponent {
    GuildWarState m_gvg;
    int m_iselfShowGroupID = 0;
    std::string m_strSelfGroupName;
    int m_index = 0;
    ItemTriples m_iReward;

public:
    static constexpr Scope scope = Scope::Player;

    // A state without own strongholds changes nothing.
    void initBase(const GuildWarState& war);

    // These sort the stored list by the defenders' power; every stronghold position is one of that order.
    const std::vector<StrongholdRow>& getMyGuildRanks();
    const std::vector<StrongholdRow>& getEnemyGuildRanks();
    GETTER(getSelfAreaVec, m_gvg.m_stSelfAreaVec)
    ACCESSORS(getEnemySortIndex, setEnemySortIndex, m_index)

    // Sorts the own list as `getMyGuildRanks` does.
    bool hasOwnStronghold(PlayerKey defender);
    // Both change one of the own strongholds.
    void setMyGuildBitMap(PlayerKey defender, std::string occupation);
    void setEnemyBitName(PlayerKey defender, std::vector<std::string> occupiers);

    // Rewards of fights and repairs wait here until the box is opened; a new one adds to those not yet opened.
    ACCESSORS(getMyReward, setMyReward, m_iReward)
    void addMyReward(const ItemTriples& rewards) { m_iReward.insert(m_iReward.end(), rewards.begin(), rewards.end()); }
    ACCESSORS(getArmyPoint, setArmyPoint, m_gvg.m_iArmyPoint)
    void addArmyPoint() { ++m_gvg.m_iArmyPoint; }
    ACCESSORS(getLastAddTime, setLastAddTime, m_gvg.m_iLastAddTime)
    ACCESSORS(getCanFightTime, setCanFightTime, m_gvg.m_iCanFightTime)
    GETTER(getSelfFightStar, m_gvg.m_iSelfFightStar)
    GETTER(getDstFightStar, m_gvg.m_iDstFightStar)
    void ReduceDstFightStar() { --m_gvg.m_iDstFightStar; }
    GuildWarSides getGroupInfo() const;
};

namespace qxdata {
GuildWarData& GVG();
}
