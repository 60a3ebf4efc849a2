/*
 * Groups the day's counters, the server's settings and the rows of the timed events into records
 * that messages can carry. They hold data only, and the FIELDS lists set the order in which the
 * parts travel. Progress and reward state are coded differently from one row type to another, so a
 * state number has to be read by the rule of its own row.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/wire.h"

// What the server tells of the day, of itself and of the timed events. Times are server seconds.

struct DailyDataBlock {
    int m_iTimeTreasureIndex = 0;
    std::int64_t m_iTimeTreasureTimestamp = 0;
    int m_iTimeTreasureLeftDigCount = 0;
    int m_iLuckTurntableFreeCount = 0;
    int m_iLeftTurnCardCount = 0;
    std::string m_strTurnCardAwardBitmap;
    int m_iTurnCardCount = 0;
    std::vector<int> m_iMultiColorLanternVec;
    std::vector<int> m_iLastOpenLaternVec;
    std::string m_strVipDailyAwardBitmap;
    std::string m_strRecommendedLineupBitmap;
    std::int64_t m_iLoginInsuranceTime = 0;
    std::int64_t m_iHeroInsuranceTime = 0;
    std::int64_t m_iHomeInsuranceTime = 0;
    int m_iCountDownHero = 0;
    // Optional, so that a count not yet received can be told from a count of 0.
    std::optional<int> m_iWorshipCount;  // this and the next are unset until the first push
    std::optional<int> m_iBuyActionPointCount;
    std::int64_t m_iGuildJoinTime = 0;
    std::int64_t m_iPetInsuranceTime = 0;
    std::int64_t m_iCharm = 0;
    int m_iMergeFightCount = 0;
    FIELDS(m_iTimeTreasureIndex, m_iTimeTreasureTimestamp, m_iTimeTreasureLeftDigCount, m_iLuckTurntableFreeCount,
           m_iLeftTurnCardCount, m_strTurnCardAwardBitmap, m_iTurnCardCount, m_iMultiColorLanternVec,
           m_iLastOpenLaternVec, m_strVipDailyAwardBitmap, m_strRecommendedLineupBitmap, m_iLoginInsuranceTime,
           m_iHeroInsuranceTime, m_iHomeInsuranceTime, m_iCountDownHero, m_iWorshipCount, m_iBuyActionPointCount,
           m_iGuildJoinTime, m_iPetInsuranceTime, m_iCharm, m_iMergeFightCount)
};

struct ServerSettingsBlock {
    std::string m_iVipServiceName;
    std::string m_iVipServiceqq;
    // Kept as a number and not a bool, because a value such as 2 would turn into true although
    // only 1 means on.
    int m_bH5Bussiness = 0;  // the web top-up is on only when this is 1
    std::string m_bH5BussinessAddress;
    std::string m_strCommentUrl;
    // Stays at 20 until a block from the server replaces it.
    int m_strCommentLevel = 20;
    int m_strCommentRatio = 0;
    std::int64_t m_iMergeTime = 0;  // 0 when the server was never merged
    int m_iMergeCount = 0;
    FIELDS(m_iVipServiceName, m_iVipServiceqq, m_bH5Bussiness, m_bH5BussinessAddress, m_strCommentUrl,
           m_strCommentLevel, m_strCommentRatio, m_iMergeTime, m_iMergeCount)
};

// Extra plays bought today.
struct BuyBackRow {
    int m_iBackType = 0;
    int m_iUseBackCount = 0;
    int m_iBuyBackCount = 0;
    int buyLimit = 0;
    int m_iLeftBasicCount = 0;  // for the territory: the basic fights already made
    FIELDS(m_iBackType, m_iUseBackCount, m_iBuyBackCount, buyLimit, m_iLeftBasicCount)
};

using ActivityExtras = std::map<std::string, std::int64_t>;

struct ActivityRow {
    int id = 0;
    std::int64_t lastAwardTime = 0;
    std::string taken;
    std::string complete;
    std::int64_t progress = 0;
    // Unset and an empty map are two different things here, so test for a value before looking up
    // a key.
    std::optional<ActivityExtras> extras;
    FIELDS(id, lastAwardTime, taken, complete, progress, extras)
};

struct ActivityTaskRow {
    int m_iActivityType = 0;
    int m_iActivityID = 0;
    int m_iTaskID = 0;
    std::int64_t m_iProgress = 0;
    // Not a ClaimState: 1 means taken here, but there 1 is Waiting and 2 is Taken.
    int m_iState = 0;  // 1 once the reward is taken
    FIELDS(m_iActivityType, m_iActivityID, m_iTaskID, m_iProgress, m_iState)
};

// The numbers follow from the order, 0 to 2, so a new state in the middle would change the meaning
// of those after it.
enum class ClaimState { NotMet, Waiting, Taken };

struct SingleRechargeTaskRow {
    int number = 0;
    int timesLeft = 0;
    bool canTake = false;
    FIELDS(number, timesLeft, canTake)
};

struct ReuseActivityRow {
    // Holds the first place, so the task id is read from the second.
    Unread unused;
    int taskId = 0;
    std::int64_t target = 0;  // or the limit of a limited purchase
    std::int64_t progress = 0;
    ClaimState state = ClaimState::NotMet;
    FIELDS(unused, taskId, target, progress, state)
};

struct ThemeChargeTasks {
    // Three lists of one row type. In purchases the target is the limit, so reaching it means that
    // nothing is left to buy, while in the other two it is the goal.
    std::vector<ReuseActivityRow> login, recharge, purchases;
    FIELDS(login, recharge, purchases)
};

struct RedBagRainEntry {
    int rainId = 0;
    std::int64_t bookerUin = 0;  // 0 when the game gives it
    int bookerGroupId = 0;
    std::string bookerName;
    int avatarIcon = 0;
    int avatarBorder = 0;
    int bookerLevel = 0;
    int honorId = 0;
    // The number in the name is its place in the row, as with unused14 below. A field added before
    // it would shift both.
    Unread unused9;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    // Has its own scale, apart from ClaimState, although 2 closes the matter in both.
    int state = 0;  // 2 once opened
    std::int64_t received = 0;
    Unread unused14;
    // Inlined: its parts follow in the row itself from the fifteenth place on, not in a table of
    // their own.
    ItemKey item;  // what its envelopes hold
    FIELDS(rainId, bookerUin, bookerGroupId, bookerName, avatarIcon, avatarBorder, bookerLevel, honorId, unused9,
           startTime, endTime, state, received, unused14, inlined(item))
};

struct RedBagRainEnvelope {
    std::int64_t amount = 0;
    int criticalLevel = 0;
    FIELDS(amount, criticalLevel)
};
