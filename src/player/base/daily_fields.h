/*
 * Keeps two protocol blocks whole and exposes their members through accessor pairs, beside two
 * lists that live outside the blocks. Replacing a block overwrites what the single setters changed
 * in it, so a full push belongs before the smaller updates that build on it. Neither block setter
 * touches the dig list or the buy-back list. What is left of the bought plays is worked out when
 * the rows arrive, not when they are read.
 */
#pragma once

#include "base/accessors.h"
#include "base/item_triple.h"
#include "protocol/event_blocks.h"

// A pushed row with the two remainders that setBuyBackInfo derives from it. They do not follow
// later changes to the base fields.
struct BuyBackInfo : BuyBackRow {
    // Bought plays not yet used: m_iBuyBackCount less m_iUseBackCount.
    int m_iLeftUseCount = 0;
    // Purchases still allowed: buyLimit less m_iBuyBackCount.
    int m_iLeftBuyCount = 0;
};

// The day's counters, the server's settings and the plays bought back, each as last pushed.
class DailyFields {
    DailyDataBlock daily_;
    ServerSettingsBlock settings_;
    // Lies outside daily_, so a new daily block leaves the dug slots as they were.
    ItemTriples m_aTimeTreasureDigStatus;
    std::vector<BuyBackInfo> m_aBuyBackData;

public:
    void setDailyData(const DailyDataBlock& block) { daily_ = block; }
    ACCESSORS(getTimeTreasureIndex, setTimeTreasureIndex, daily_.m_iTimeTreasureIndex)
    ACCESSORS(getTimeTreasureTimestamp, setTimeTreasureTimestamp, daily_.m_iTimeTreasureTimestamp)
    ACCESSORS(getTimeTreasureLeftDigCount, setTimeTreasureLeftDigCount, daily_.m_iTimeTreasureLeftDigCount)
    ACCESSORS(getTimeTreasureDigStatus, setTimeTreasureDigStatus, m_aTimeTreasureDigStatus)
    void setTimeTreasureDigStatusByIndex(int slot, const ItemTriple& item);  // slots count from 1
    ACCESSORS(getLuckTurntableFreeCount, setLuckTurntableFreeCount, daily_.m_iLuckTurntableFreeCount)
    ACCESSORS(getLeftTurnCardCount, setLeftTurnCardCount, daily_.m_iLeftTurnCardCount)
    ACCESSORS(getTurnCardAwardBitmap, setTurnCardAwardBitmap, daily_.m_strTurnCardAwardBitmap)
    int getTurnCardCount(bool pairs = false) const { return daily_.m_iTurnCardCount / (pairs ? 2 : 1); }
    // Stores the undivided count. getTurnCardCount(true) halves it by integer division, so 7
    // stored reads as 3.
    void setTurnCardCount(int count) { daily_.m_iTurnCardCount = count; }
    ACCESSORS(getMultiColorLanternVec, setMultiColorLanternVec, daily_.m_iMultiColorLanternVec)
    ACCESSORS(getLastOpenLaternVec, setLastOpenLaternVec, daily_.m_iLastOpenLaternVec)
    ACCESSORS(getVipDailyAward, setVipDailyAward, daily_.m_strVipDailyAwardBitmap)
    ACCESSORS(getRecommendedLineupBitmap, setRecommendedLineupBitmap, daily_.m_strRecommendedLineupBitmap)
    ACCESSORS(getCountDownHero, setCountDownHero, daily_.m_iCountDownHero)
    ACCESSORS(getWorshipCount, setWorshipCount, daily_.m_iWorshipCount)
    ACCESSORS(getBuyActionPointCount, setBuyActionPointCount, daily_.m_iBuyActionPointCount)
    ACCESSORS(getGuildJoinTime, setGuildJoinTime, daily_.m_iGuildJoinTime)
    ACCESSORS(getCharm, setCharm, daily_.m_iCharm)
    ACCESSORS(getMergeFightCount, setMergeFightCount, daily_.m_iMergeFightCount)
    std::optional<std::int64_t> getInsuranceTimeByType(int type) const;
    // A type without a start-time field changes nothing here, and getInsuranceTimeByType answers
    // nullopt for it.
    void setInsuranceTimeByType(int type, std::int64_t time);

    // Replaces every setting at once, including those changed one by one through the setters
    // below.
    void setServerSettings(const ServerSettingsBlock& block) { settings_ = block; }
    ACCESSORS(getVipServiceName, setVipServiceName, settings_.m_iVipServiceName)
    ACCESSORS(getVipServiceqq, setVipServiceqq, settings_.m_iVipServiceqq)
    ACCESSORS(getH5Bussiness, setH5Bussiness, settings_.m_bH5Bussiness)
    ACCESSORS(getH5BussinessAddress, setH5BussinessAddress, settings_.m_bH5BussinessAddress)
    ACCESSORS(getCommentUrl, setCommentUrl, settings_.m_strCommentUrl)
    ACCESSORS(getCommentLevel, setCommentLevel, settings_.m_strCommentLevel)
    ACCESSORS(getCommentRatio, setCommentRatio, settings_.m_strCommentRatio)
    ACCESSORS(getMergeTime, setMergeTime, settings_.m_iMergeTime)
    ACCESSORS(getMergeCount, setMergeCount, settings_.m_iMergeCount)

    // Also passes the resulting play counts on to the stage and purchase stores.
    void setBuyBackInfo(const std::vector<BuyBackRow>& rows);
    GETTER(getBuyBackInfo, m_aBuyBackData)
    BuyBackInfo getBuyBackInfoByType(int kind) const;
};
