/*
 * Gathers several small groups of counters in one player-scoped store. Only the purchase counters
 * come with init, which resets the rest, so the tower, the territory, the serial pay and the
 * opening time have to be set after it. The calendar reads the opening time from here, and
 * incoming buy-back rows overwrite the territory's fight count.
 */
#pragma once

#include "base/accessors.h"
#include "base/state.h"
#include "protocol/profile_blocks.h"

// Today's purchase counters, the tower, the territory, the serial pay and the server's opening time.
class BuyResourceData {
    BuyResourceBlock bought_;
    ClimbTowerBlock m_ClimbTowerInfo;
    TerritoryBlock m_TerritoryInfo;
    // Period 3 and box 2 are stored as 3002; the two can be told apart as long as the box stays
    // below 1000.
    int m_iSerialPayAwarded = 0;  // period * 1000 + box
    std::int64_t m_iOpenSvrTime = 0;

public:
    static constexpr Scope scope = Scope::Player;

    // The other groups start again too.
    void init(const BuyResourceBlock& block);

    ACCESSORS(getBuyGoldTimes, setBuyGoldTimes, bought_.m_iBuyGoldTimes)
    ACCESSORS(getBuyEnergyTimes, setBuyEnergyTimes, bought_.m_iBuyEnergyTimes)
    ACCESSORS(getBuySkillPointTimes, setBuySkillPointTimes, bought_.m_iBuySkillPointTimes)
    ACCESSORS(getBuyWushenUpgradeTimes, setBuyWushenUpgradeTimes, bought_.m_iBuyWushenUpgradeTimes)
    ACCESSORS(getBuyPvpFightTimes, setBuyPvpFightTimes, bought_.m_iBuyPvpFightTimes)
    ACCESSORS(getBuyUnlimitLevelTimes, setBuyUnlimitLevelTimes, bought_.m_iBuyUnlimitLevelTimes)
    ACCESSORS(getBuyVitalityTimes, setBuyVitalityTimes, bought_.m_iBuyVitalityTimes)
    ACCESSORS(getBreakGoldEggTimes, setBreakGoldEggTimes, bought_.m_iBreakGoldEggTimes)

    ACCESSORS(GetTowerInfo, initTowerInfo, m_ClimbTowerInfo)
    void SetCurrentOrder(int floor) { m_ClimbTowerInfo.m_iCurrentOrder = floor; }
    // Patches one member of the tower block; initTowerInfo replaces them all.
    void SetResetCount(int count) { m_ClimbTowerInfo.m_iResetCount = count; }
    void SetSweepEndTime(std::int64_t time) { m_ClimbTowerInfo.m_iSweepEndTime = time; }

    // Replaces the fight count too, so a count passed on from buy-back rows before this call is
    // lost.
    void initTerritoryInfo(const TerritoryBlock& block) { m_TerritoryInfo = block; }
    ACCESSORS(GetPvpTerritoryOrder, SetPvpTerritoryOrder, m_TerritoryInfo.m_iPvpTerritoryOrder)
    ACCESSORS(GetFightPvpTerritoryCount, SetFightPvpTerritoryCount, m_TerritoryInfo.m_iFightPvpTerritoryCount)
    ACCESSORS(GetBuyPvpTerritoryCount, SetBuyPvpTerritoryCount, m_TerritoryInfo.m_iBuyPvpTerritoryCount)

    ACCESSORS(GetSerialPayAwarded, SetSerialPayAwarded, m_iSerialPayAwarded)
    ACCESSORS(GetOpenSvrTime, SetOpenSvrTime, m_iOpenSvrTime)
};

namespace qxdata {
BuyResourceData& BuyResource();
}
