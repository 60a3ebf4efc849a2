/*
 * Holds two areas of the player's record: the avatar block with its many marks, and the block of
 * the player's own guild. Each block is stored whole when it arrives and then changed in place, so
 * it serves as the live state and not just as a copy of the message. The `set` methods overwrite a
 * field, while the `add` methods for counts and amounts change it by a difference. `BaseData`
 * inherits both classes, and its `init` clears them before new blocks are stored.
 */
#pragma once

#include "base/accessors.h"
#include "base/bitmap.h"
#include "base/events.h"
#include "protocol/profile_blocks.h"

// Raised by every change of the avatar.
struct AvataChanged : helper::NamedEvent<"avata_changed"> {};

// The avatar, the paid cards, the stores' refresh states and the other marks of the avatar block.
class AvatarFields {
    // Some of its fields are optional and may be empty after a block that came without them, so a
    // getter either supplies the default, as `getAvatarIcon` does, or hands the optional on.
    AvatarBlock avatar_;
    // The two lists do not come with the block. They are empty until `syncAvatarInfo` fills them,
    // and `getAvatarBorderExist` answers false till then.
    std::vector<int> m_stAvatarIconIDList;
    std::vector<int> m_stAvatarBorderIDList;

public:
    // Overwrites every field of the block, with whatever was changed in it since the last one, but
    // leaves the two lists alone.
    void initAvatarInfo(const AvatarBlock& block);

    // 0 until the player picks one.
    int getAvatarIcon() const { return avatar_.m_iAvatarIconID.value_or(0); }
    // Raises `AvataChanged` even when the id is the one already set. An id of 0 brings back the
    // lead hero's face in `getShownAvatarIcon`.
    void setAvatarIcon(int id);
    ACCESSORS(getAvatarBorder, setAvatarBorder, avatar_.m_iAvatarBorderID)
    ACCESSORS(getQiPaoId, setQiPaoId, avatar_.curUseQiPaoId)

    void syncAvatarInfo(std::vector<int> icons, std::vector<int> borders);
    GETTER(getAvatarIconIDList, m_stAvatarIconIDList)
    GETTER(getAvatarBorderIDList, m_stAvatarBorderIDList)
    void addAvatarBorder(int id) { m_stAvatarBorderIDList.push_back(id); }
    // Searches the whole list. `addAvatarBorder` appends without looking for duplicates, and a
    // border listed twice does not change this answer.
    bool getAvatarBorderExist(int id) const;

    // These are the times the cards began, not when they end: the end is the start plus the card's
    // days. A step up leaves 0 in the card below it.
    ACCESSORS(getMonthCardOpenTime, setMonthCardOpenTime, avatar_.m_iMonthCardOpenTime)
    ACCESSORS(getQuarterCardOpenTime, setQuarterCardOpenTime, avatar_.m_iQuarterCardOpenTime)
    ACCESSORS(getSilverMonthCardOpenTime, setSilverMonthCardOpenTime, avatar_.m_iSilverMonthCardOpenTime)
    ACCESSORS(getGoldMonthCardOpenTime, setGoldMonthCardOpenTime, avatar_.m_iGoldMonthCardOpenTime)
    // A card was bought. Silver and gold are steps up, and take over the start of the card below them.
    void addMonthCardOpenTime();
    // Works like the month card with 90 days in place of 30: the days still left on a running card
    // are kept.
    void addQuarterCardOpenTime();
    // Reads the month card's start as it stands, so that card must be in place before the call. A
    // start of 1000 becomes the silver card's start, and the month card's becomes 0.
    void addSilverMonthCardOpenTime();
    // The same step from silver to gold: gold takes the silver card's start, and silver drops to
    // 0.
    void addGoldMonthCardOpenTime();

    ACCESSORS(getFirstDepositBonus, setFirstDepositBonus, avatar_.m_iFirstDepositBonus)
    ACCESSORS(getDailyDeposit, setDailyDeposit, avatar_.m_iDailyDeposit)
    void addDailyDeposit(std::int64_t amount) { avatar_.m_iDailyDeposit += amount; }
    // After a bonus count of 2, adding 1 gives 3, while setting 1 gives 1; a reply that brings the
    // total belongs in the setter.
    ACCESSORS(getDailyDepositBonus, setDailyDepositBonus, avatar_.m_iDailyDepositBonus)
    void addDailyDepositBonus(int amount) { avatar_.m_iDailyDepositBonus += amount; }

    // A store's refresh time and its refresh count are separate fields with separate setters, so
    // code that starts a new period has to write both.
    ACCESSORS(getBlackMarketOpenTime, setBlackMarketOpenTime, avatar_.m_iBlackMarketOpenTime)
    ACCESSORS(getBlackMarketRefreshTimes, setBlackMarketRefreshTimes, avatar_.m_iBlackMarketRefreshTimes)
    ACCESSORS(getGroceryStoreRefreshTimestamp, setGroceryStoreRefreshTimestamp, avatar_.m_iGroceryStoreRefreshTimestamp)
    ACCESSORS(getGroceryStoreRefreshTimes, setGroceryStoreRefreshTimes, avatar_.m_iGroceryStoreRefreshTimes)
    ACCESSORS(getCrossFightStoreRefreshTimestamp, setCrossFightStoreRefreshTimestamp,
              avatar_.m_iCrossFightStoreLastRefreshTime)
    ACCESSORS(getCrossFightStoreRefreshTimes, setCrossFightStoreRefreshTimes, avatar_.m_iCrossFightStoreRefreshTimes)
    ACCESSORS(getCrossFightRefreshResetTimesTimes, setCrossFightRefreshResetTimesTimes,
              avatar_.m_iCrossFightRefreshResetTimesTimes)
    ACCESSORS(getCrossFightLastRefreshResetTimesTime, setCrossFightLastRefreshResetTimesTime,
              avatar_.m_iCrossFightLastRefreshResetTimesTime)
    ACCESSORS(getPassKillResetNum, setPassKillResetNum, avatar_.m_iPassKillResetNums)
    void addPassKillResetNum(int count) { avatar_.m_iPassKillResetNums += count; }

    // May be empty, when the block came without the flag; test it before taking the value.
    GETTER(getQuickPassFlag, avatar_.m_iQuickPassFlag)
    ACCESSORS(getActivityRed, setActivityRed, avatar_.m_bHasActiveHongDian)
    ACCESSORS(getPlayerLVAwardStep, setPlayerLVAwardStep, avatar_.m_iPlayerLVAwardStep)
    ACCESSORS(getRedemptionRoad, setRedemptionRoad, avatar_.m_iRedemptionRoad)
    void addRedemptionRoad(int steps) { avatar_.m_iRedemptionRoad += steps; }
    // The login-day count among these decides the red mark of the login activities. It has to be
    // up to date before their rows are stored, since `calHasRed` reads it at that moment.
    ACCESSORS(getOnlineBonusIndex, setOnlineBonusIndex, avatar_.m_iOnlineBonusIndex)
    ACCESSORS(getOnlineBonusTime, setOnlineBonusTime, avatar_.m_iOnlineBonusTime)
    ACCESSORS(getAddUpLoginDay, setAddUpLoginDay, avatar_.m_iAddUpLoginDay)
    GETTER(getFightPowerRankStageBitmap, avatar_.m_strFightPowerRankStageBitmap)
    void setFightPowerRankStageBitmap(std::string_view bits);
    ACCESSORS(getTalentScoreBoxReward, setTalentScoreBoxReward, avatar_.m_sTalentScoreBoxReward)
    int getTalentScoreBoxStatusByIndex(int index) const;
};

// The player's own place in a guild, kept apart from the avatar block so that a new guild block
// can replace it whole without touching the rest.
class OwnGuildFields {
    OwnGuildBlock guild_;

public:
    void initSelfGuildInfo(const OwnGuildBlock& block) { guild_ = block; }

    ACCESSORS(getGuildID, setGuildID, guild_.m_iGuildID)
    ACCESSORS(getGuildName, setGuildName, guild_.m_strGuildName)
    ACCESSORS(getGuildLevel, setGuildLevel, guild_.m_iGuildLevel)
    ACCESSORS(getGuildPost, setGuildPost, guild_.m_iPost)
    ACCESSORS(getGuildDonateCount, setGuildDonateCount, guild_.m_iDonateCount)
    ACCESSORS(getGuildWishCount, setGuildWishCount, guild_.m_iWishCount)
    ACCESSORS(getGuildGiftCount, setGuildGiftCount, guild_.m_iGiftCount)
    GETTER(getGuildSkills, guild_.m_aiSkillLevel)
    void setGuildSkillLevel(int id, int level) { guild_.m_aiSkillLevel[id] = level; }
};
