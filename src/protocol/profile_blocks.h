/*
 * Holds the role's own state as the login reply delivers it, split into blocks by subject. Each
 * struct lists its members in FIELDS, which binds them to the reply by position, so the order
 * there must follow the server's and not the reader's taste. The initial values describe a role
 * before anything has been decoded. Most members are plain numbers, while the id types and
 * RewardBitmap come from other headers.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/fields.h"
#include "protocol/row_ids.h"

// The blocks of the login reply that describe the role itself. Times are server seconds.

struct ProfileBlock {
    // The id and the group start at -1, so a role that was not yet filled in differs from one with
    // an id of 0.
    std::int64_t m_iUin = -1;
    int m_iGroupID = -1;
    bool m_bIsMale = false;
    std::string m_strNick;
    int m_iVipLevel = 0;
    int m_iMajorGuideStep = 1;
    int m_iMinorGuideStep = 0;
    // Levels start from 1, as does the current fight level below, while most counters start from
    // 0.
    TeamLevelId m_iLevel = 1;
    std::int64_t m_iExp = 0;
    std::int64_t m_iTotalScore = 0;
    std::int64_t m_iAddupRmb = 0;
    std::int64_t m_iLastLoginTime = 0;
    std::int64_t m_iCreateRoleTime = 0;
    int m_iCurrentFightLevelID = 1;
    std::int64_t m_iLastGetScoreRankBonusTime = 0;
    std::int64_t m_iLastGetCombatRankBonusTime = 0;
    int m_iUnlimitLevelPlayTimes = 0;
    std::int64_t m_iUnlimitLevelLastPlayTime = 0;
    std::int64_t m_iUnlimitLevelMaxScore = 0;
    int m_iTaskCount = 0;
    // The four chapter bitmaps stay plain text, unlike the phase bonuses below, which are
    // RewardBitmap members. Code that tests a single chapter has to interpret the text itself.
    std::string m_strNormalChapterBonusBitmap = "0";
    std::string m_strEliteChapterBonusBitmap = "0";
    std::string m_strDevilChapterBonusBitmap = "0";
    std::string m_strEventChapterBonusBitmap = "0";
    // The tally store's refresh time and count sit in this block; those of the grocery and
    // cross-fight stores are in AvatarBlock.
    std::int64_t m_iHufuStoreLastRefreshTime = 0;
    int m_iHufuStoreRefreshTimes = 0;
    int m_iDailySignPos = 0;
    std::int64_t m_iUnlimitLevelTotalScoreToday = 0;
    RewardBitmap m_strUnlimitLevelPhaseBonus;
    int m_iUnReadMailAmount = 0;
    bool signInRewardWaiting = false;
    std::int64_t m_iVipExp = 0;
    int m_iUnlimitLevelMaxArrived = 0;
    RewardBitmap m_strUnlimitLevelHistoryPhaseBonus;
    int m_iChangeNickCount = 0;
    // A member added to the struct but not listed here would keep its initial value, and one
    // listed in the wrong place would shift the meaning of those after it.
    FIELDS(m_iUin, m_iGroupID, m_bIsMale, m_strNick, m_iVipLevel, m_iMajorGuideStep, m_iMinorGuideStep, m_iLevel,
           m_iExp, m_iTotalScore, m_iAddupRmb, m_iLastLoginTime, m_iCreateRoleTime, m_iCurrentFightLevelID,
           m_iLastGetScoreRankBonusTime, m_iLastGetCombatRankBonusTime, m_iUnlimitLevelPlayTimes,
           m_iUnlimitLevelLastPlayTime, m_iUnlimitLevelMaxScore, m_iTaskCount, m_strNormalChapterBonusBitmap,
           m_strEliteChapterBonusBitmap, m_strDevilChapterBonusBitmap, m_strEventChapterBonusBitmap,
           m_iHufuStoreLastRefreshTime, m_iHufuStoreRefreshTimes, m_iDailySignPos, m_iUnlimitLevelTotalScoreToday,
           m_strUnlimitLevelPhaseBonus, m_iUnReadMailAmount, signInRewardWaiting, m_iVipExp, m_iUnlimitLevelMaxArrived,
           m_strUnlimitLevelHistoryPhaseBonus, m_iChangeNickCount)
};

// The wallet at login. ReplyBaseInfo later repeats the gold, yuanbao, energy and energy time, but
// with gold first, whereas yuanbao comes first here, so the two layouts must not be swapped.
struct CurrencyBlock {
    std::int64_t m_iYuanBao = 0;
    std::int64_t m_iGold = 0;
    std::int64_t m_iHufu = 0;
    std::int64_t m_iEvilBrand = 0;
    std::int64_t m_iSweepToken = 0;
    std::int64_t m_iFriendLove = 0;
    std::int64_t m_iEnergy = 0;
    // Energy, skill points and vitality each come with the time of their last automatic gain. An
    // amount and its time belong together, so update both when either arrives.
    std::int64_t m_iLastAutoAddEnergyTime = 0;
    std::int64_t m_iSkillPoint = 0;
    std::int64_t m_iLastAutoAddSkillPointTime = 0;
    std::int64_t m_iAwakeStore = 0;
    std::int64_t m_iZhanJiang = 0;
    std::int64_t m_iYuxi = 0;
    std::int64_t m_iUniversal = 0;
    std::int64_t m_iVitality = 0;
    std::int64_t m_iLastAutoAddVitalityTime = 0;
    std::int64_t m_iGuildCoin = 0;
    std::int64_t m_iTacticsCoin = 0;
    std::int64_t m_iWarContribution = 0;
    int m_iMilitaryRank = 0;
    FIELDS(m_iYuanBao, m_iGold, m_iHufu, m_iEvilBrand, m_iSweepToken, m_iFriendLove, m_iEnergy,
           m_iLastAutoAddEnergyTime, m_iSkillPoint, m_iLastAutoAddSkillPointTime, m_iAwakeStore, m_iZhanJiang, m_iYuxi,
           m_iUniversal, m_iVitality, m_iLastAutoAddVitalityTime, m_iGuildCoin, m_iTacticsCoin, m_iWarContribution,
           m_iMilitaryRank)
};

// Much more than the avatar: it also holds card times, store refreshes, deposit marks and online
// gifts. Look here for role state that ProfileBlock lacks.
struct AvatarBlock {
    std::optional<int> m_iAvatarIconID;  // none until the player picks one: the lead hero stands for him
    int m_iAvatarBorderID = 1;
    std::int64_t m_iBlackMarketOpenTime = 0;
    int m_iBlackMarketRefreshTimes = 0;
    std::int64_t m_iMonthCardOpenTime = 0;
    std::int64_t m_iWeekCardOpenTime = 0;
    int m_iFirstDepositBonus = 0;  // 1 once taken
    std::int64_t m_iGroceryStoreRefreshTimestamp = 0;
    int m_iGroceryStoreRefreshTimes = 0;
    // Optional, so a missing flag can be told from a flag of 0; check that it has a value before
    // reading it.
    std::optional<int> m_iQuickPassFlag;
    int m_iPlayerLVAwardStep = 0;
    bool m_bHasActiveHongDian = false;
    std::string vipBagsBought;
    // This and the next member differ by one word in their names and are separate values, so take
    // care which one is read.
    int m_iPassKillResetTimes = 0;
    int m_iPassKillResetNums = 0;
    int m_iRedemptionRoad = 0;
    std::int64_t m_iCrossFightStoreLastRefreshTime = 0;
    int m_iCrossFightStoreRefreshTimes = 0;
    int m_iCrossFightRefreshResetTimesTimes = 0;
    std::int64_t m_iCrossFightLastRefreshResetTimesTime = 0;
    std::int64_t m_iDailyDeposit = 0;
    int m_iDailyDepositBonus = 0;            // 1 once taken
    // Gifts count from 1 and are taken in order, so a value of 3 means that gift 4 is next, and
    // none means that gift 1 is.
    OnlineGiftIdOrNone m_iOnlineBonusIndex;  // the last gift taken
    std::int64_t m_iOnlineBonusTime = 0;
    std::string m_strFightPowerRankStageBitmap;
    int m_iAddUpLoginDay = 0;
    std::int64_t m_iQuarterCardOpenTime = 0;
    std::string m_sTalentScoreBoxReward = "0";
    // The silver and gold month cards have times of their own, apart from m_iMonthCardOpenTime
    // above.
    std::int64_t m_iSilverMonthCardOpenTime = 0;
    std::int64_t m_iGoldMonthCardOpenTime = 0;
    int curUseQiPaoId = 0;
    FIELDS(m_iAvatarIconID, m_iAvatarBorderID, m_iBlackMarketOpenTime, m_iBlackMarketRefreshTimes, m_iMonthCardOpenTime,
           m_iWeekCardOpenTime, m_iFirstDepositBonus, m_iGroceryStoreRefreshTimestamp, m_iGroceryStoreRefreshTimes,
           m_iQuickPassFlag, m_iPlayerLVAwardStep, m_bHasActiveHongDian, vipBagsBought, m_iPassKillResetTimes,
           m_iPassKillResetNums, m_iRedemptionRoad, m_iCrossFightStoreLastRefreshTime, m_iCrossFightStoreRefreshTimes,
           m_iCrossFightRefreshResetTimesTimes, m_iCrossFightLastRefreshResetTimesTime, m_iDailyDeposit,
           m_iDailyDepositBonus, m_iOnlineBonusIndex, m_iOnlineBonusTime, m_strFightPowerRankStageBitmap,
           m_iAddUpLoginDay, m_iQuarterCardOpenTime, m_sTalentScoreBoxReward, m_iSilverMonthCardOpenTime,
           m_iGoldMonthCardOpenTime, curUseQiPaoId)
};

struct OwnGuildBlock {
    std::int64_t m_iGuildID = 0;  // 0 outside a guild
    // The name starts as the text 0 and not as an empty string, so membership is to be judged by
    // m_iGuildID.
    std::string m_strGuildName = "0";
    int m_iDonateCount = 0;
    int m_iWishCount = 0;
    int m_iGiftCount = 0;
    int m_iPost = 0;
    // Keyed by number. Look skills up with find or at, since the index operator would insert a
    // missing skill at level 0.
    std::map<int, int> m_aiSkillLevel;
    int m_iGuildLevel = 0;
    FIELDS(m_iGuildID, m_strGuildName, m_iDonateCount, m_iWishCount, m_iGiftCount, m_iPost, m_aiSkillLevel,
           m_iGuildLevel)
};

struct OwnedTactics {
    int m_iTacticsID = 0;
    int m_iLevel = 0;
    FIELDS(m_iTacticsID, m_iLevel)
};

struct TacticsBlock {
    // A number and not a bool, unlike the yes-or-no marks in ProfileBlock.
    int enabled = 0;
    std::vector<OwnedTactics> tactics;
    std::vector<int> achievements;
    FIELDS(enabled, tactics, achievements)
};

struct OwnedFashion {
    int id = 0;
    // Test for 0 before comparing with the clock: at time 1000 a permanent fashion with 0 would
    // otherwise look long expired.
    std::int64_t expiry = 0;  // 0 for never
    int worn = 0;
    FIELDS(id, expiry, worn)
};

// Today's purchases.
struct BuyResourceBlock {
    // Counts of purchases, not amounts bought: buying gold twice gives 2, however much gold came
    // of it.
    int m_iBuyGoldTimes = 0;
    int m_iBuyEnergyTimes = 0;
    int m_iBuySkillPointTimes = 0;
    int m_iBuyWushenUpgradeTimes = 0;
    int m_iBuyPvpFightTimes = 0;
    int m_iBuyUnlimitLevelTimes = 0;
    int m_iBuyVitalityTimes = 0;
    int m_iBreakGoldEggTimes = 0;
    FIELDS(m_iBuyGoldTimes, m_iBuyEnergyTimes, m_iBuySkillPointTimes, m_iBuyWushenUpgradeTimes, m_iBuyPvpFightTimes,
           m_iBuyUnlimitLevelTimes, m_iBuyVitalityTimes, m_iBreakGoldEggTimes)
};

struct ClimbTowerBlock {
    int m_iCurrentOrder = 0;
    int m_iMaxOrder = 0;
    int m_iResetCount = 0;
    // An end time and not a duration, so the time left is this minus the server's present time,
    // once 0 has been ruled out.
    std::int64_t m_iSweepEndTime = 0;  // 0 while no sweep runs
    FIELDS(m_iCurrentOrder, m_iMaxOrder, m_iResetCount, m_iSweepEndTime)
};

struct TerritoryBlock {
    int m_iPvpTerritoryOrder = 0;
    // Fights made and fights bought are counted apart, in this member and the next.
    int m_iFightPvpTerritoryCount = 0;
    int m_iBuyPvpTerritoryCount = 0;
    FIELDS(m_iPvpTerritoryOrder, m_iFightPvpTerritoryCount, m_iBuyPvpTerritoryCount)
};
