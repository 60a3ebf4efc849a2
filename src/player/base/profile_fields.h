/*
 * Keeps the profile block with a few marks that have no place in it, and the player's tactics in a
 * class of their own. Reads go straight to the stored values, while writes with side effects have
 * their own methods: the levels announce a change, the mail count moves its flag, and the bonus
 * bitmaps are normalised. Anyone adding a write path has to use those methods, or the derived
 * values and the listeners fall behind.
 */
#pragma once

#include <set>

#include "base/accessors.h"
#include "base/bitmap.h"
#include "base/events.h"
#include "base/found.h"
#include "protocol/profile_blocks.h"
#include "tables/guide_position.h"

// What the levels raise on a change.
struct TeamLevelChanged : helper::NamedEvent<"team_level_changed"> {
    int level = 0;  // the new one
};
// Carries no level, unlike TeamLevelChanged, so a listener reads it from getVipLevel.
struct VipLevelChanged : helper::NamedEvent<"vip_level_changed"> {};

// Who the player is: identity, levels, tutorial position, mail and endless-level counters.
class ProfileFields {
    ProfileBlock profile_;
    // Set from the count by setUnReadMailAmount, but it can be changed alone, for instance to drop
    // the mark while mail is still unread.
    bool m_bHasNewMailFlag = false;
    bool isGetReward = true;  // today's sign-in reward is taken
    int m_iXunchongLevel = 0;

public:
    GETTER(getUin, profile_.m_iUin)
    GETTER(getGroupID, profile_.m_iGroupID)
    GETTER(getIsMale, profile_.m_bIsMale)
    int getLeadCardId() const { return getIsMale() ? 10 : 11; }
    GETTER(getCreateTime, profile_.m_iCreateRoleTime)
    GETTER(getLoginTime, profile_.m_iLastLoginTime)
    ACCESSORS(getNick, setNick, profile_.m_strNick)
    ACCESSORS(getChangeNickCount, setChangeNickCount, profile_.m_iChangeNickCount)

    GETTER(getLevel, profile_.m_iLevel)
    void setLevel(int level);
    // Stores the experience only; it neither raises the level nor compares with a limit.
    ACCESSORS(getExp, setExp, profile_.m_iExp)
    int getLevelMax() const;  // of a hero, at this team level

    GETTER(getVipLevel, profile_.m_iVipLevel)
    void setVipLevel(int level);
    // Changing the experience leaves the VIP level alone; that moves through setVipLevel.
    ACCESSORS(getVipExp, setVipExp, profile_.m_iVipExp)
    void addVipExp(std::int64_t amount) { profile_.m_iVipExp += amount; }
    // getAddupRmb and getAddupConsumeRmb read the same member, so setAddupConsumeRmb changes what
    // both return.
    GETTER(getAddupRmb, profile_.m_iAddupRmb)
    ACCESSORS(getAddupConsumeRmb, setAddupConsumeRmb, profile_.m_iAddupRmb)

    GuidePosition getGuide() const { return {profile_.m_iMajorGuideStep, profile_.m_iMinorGuideStep}; }
    // status becomes the major step and step the minor one, the order in which getGuide returns
    // them.
    void setGuide(int status, int step);

    GETTER(getUnReadMailAmount, profile_.m_iUnReadMailAmount)
    void setUnReadMailAmount(int count);
    ACCESSORS(getHasNewMailFlag, setHasNewMailFlag, m_bHasNewMailFlag)

    // Whether today's sign-in reward was taken.
    ACCESSORS(getRewardHasGet, setRewardHasGet, isGetReward)

    ACCESSORS(getUnlimitPlayTimes, setUnlimitPlayTimes, profile_.m_iUnlimitLevelPlayTimes)
    ACCESSORS(getUnlimitScore, setUnlimitScore, profile_.m_iUnlimitLevelMaxScore)
    ACCESSORS(getUnlimitLevelTotalScoreToday, setUnlimitLevelTotalScoreToday, profile_.m_iUnlimitLevelTotalScoreToday)
    ACCESSORS(getUnlimitLevelMaxArrived, setUnlimitLevelMaxArrived, profile_.m_iUnlimitLevelMaxArrived)
    GETTER(getUnlimitLevelPhaseBonus, profile_.m_strUnlimitLevelPhaseBonus)
    void setUnlimitLevelPhaseBonus(std::string_view bits);
    GETTER(getUnlimitLevelHistoryPhaseBonus, profile_.m_strUnlimitLevelHistoryPhaseBonus)
    void setUnlimitLevelHistoryPhaseBonus(std::string_view bits);

    // Pet training.
    ACCESSORS(getTrainLevel, setTrainLevel, m_iXunchongLevel)

protected:
    // Protected, so a full load comes from a derived class and not from ordinary users of the
    // profile.
    void initProfile(const ProfileBlock& block);
};

// Owned tactics by id, with the achieved ids kept apart, so that an id can be achieved without an
// owned row.
class TacticsFields {
    int m_iEableTactics = 0;
    std::map<int, OwnedTactics> m_dictTactics;
    std::set<int> m_dictTacticsAchieve;
    int m_iTacticsAchieveCount = 0;

public:
    // Replaces the switch and the owned rows; the achieved ids stay.
    void InitTactics(const TacticsBlock& block);
    // Adds rows or overwrites them by id and removes none. If an id comes twice, the later row
    // stays.
    void UpdateTactics(const std::vector<OwnedTactics>& rows);
    // Replaces the whole set, so the full list of ids is needed each time.
    void UpdateTacticsAchieve(const std::vector<int>& ids);

    ACCESSORS(GetEnableTactics, SetUseTactices, m_iEableTactics)
    GETTER(GetTactices, m_dictTactics)
    Found<const OwnedTactics> GetTactics(int id) const { return lookup(m_dictTactics, id); }
    bool GetTacticsAchieve(int id) const { return m_dictTacticsAchieve.contains(id); }
    GETTER(GetTacticsAchieveDict, m_dictTacticsAchieve)
    GETTER(GetTacticsAchieveCount, m_iTacticsAchieveCount)
};
