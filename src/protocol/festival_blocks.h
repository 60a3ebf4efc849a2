#pragma once

#include <variant>

#include "protocol/wire.h"

// The pushed state of the festival events and lottery games.

struct GourdTaskState {
    int m_iTaskID = 0;
    std::int64_t m_iTarget = 0;
    std::int64_t m_iProgress = 0;
    int m_iState = 0;  // 1 while the reward waits
    FIELDS(m_iTaskID, m_iTarget, m_iProgress, m_iState)
};

struct GourdChainState {
    int m_iGourdID = 0;
    int m_iCurrentTaskID = 0;  // a position in the list, from 1
    std::vector<GourdTaskState> m_iTaskInfo;
    FIELDS(m_iGourdID, m_iCurrentTaskID, m_iTaskInfo)
};

struct GourdScoreBox {
    std::int64_t scoreNum = 0;
    int getRewardNum = 0;
    FIELDS(scoreNum, getRewardNum)
};

struct GourdGuardRecord {
    std::int64_t score = 0;
    int highestStage = 0;
    FIELDS(score, highestStage)
};

struct GourdEventState {
    int m_activityID = 0;
    std::int64_t m_timeInfo = 0;
    bool m_bHuluwaGetted = false;
    Wrapped<std::vector<GourdChainState>> m_stTaskInfo;
    GourdScoreBox m_stScoreBoxInfo;
    Wrapped<std::map<int, GourdGuardRecord>> m_mpTasksk;
    FIELDS(m_activityID, m_timeInfo, m_bHuluwaGetted, m_stTaskInfo, m_stScoreBoxInfo, m_mpTasksk)
};

struct BusyLordStanding {
    int m_iActivityID = 0;
    int m_iLevel = 0;
    std::int64_t m_iExp = 0;
    std::int64_t m_iScore = 0;
    int m_iHuoyue = 0;
    int m_iTodayHuoyue = 0;
    int m_iChangeTaskCount = 0;
    std::int64_t m_iMarketLastRefreshTime = 0;
    int m_iMarketRefreshTimes = 0;
    FIELDS(m_iActivityID, m_iLevel, m_iExp, m_iScore, m_iHuoyue, m_iTodayHuoyue, m_iChangeTaskCount,
           m_iMarketLastRefreshTime, m_iMarketRefreshTimes)
};

struct BusyLordTaskState {
    int m_iTaskID = 0;
    int m_iStar = 0;
    bool m_bFinished = false;
    FIELDS(m_iTaskID, m_iStar, m_bFinished)

    int m_newID = 0;  // its position in the list, from 1
};

// A goods of the busy lord's treasure store.
struct BusyLordGoods {
    ItemTriple m_stCommodity;
    ItemTriple m_stConsume;
    bool m_bCanBuy = false;
    int m_iDiscount = 0;  // 0 for none
    FIELDS(m_stCommodity, m_stConsume, m_bCanBuy, m_iDiscount)
};

// The levels whose reward was taken: the server may send them as a list or as a bitmap.
using BusyLordRewards = std::variant<std::vector<int>, std::string>;

struct BusyLordState {
    BusyLordStanding m_stBaseInfo;
    Wrapped<std::vector<BusyLordGoods>> m_stMarketInfo;
    BusyLordRewards m_strGettedLevelRewardBitMap;
    Wrapped<std::vector<BusyLordTaskState>> m_stTaskInfo;
    FIELDS(m_stBaseInfo, m_stMarketInfo, m_strGettedLevelRewardBitMap, m_stTaskInfo)
};

struct MagicPotHit {
    Unread unused;
    int hitNum = 0;
    ItemTriples hitReward;
    ItemTriple hitConsume;
    int hitPosition = 0;
    FIELDS(unused, hitNum, hitReward, hitConsume, hitPosition)
};

struct MagicPotRankRow {
    Unread unused1;
    int groupId = 0;
    int rank = 0;
    std::string name;
    std::array<Unread, 3> unused5{};
    std::int64_t score = 0;
    std::array<Unread, 2> unused9{};
    int batchNumber = 0;  // shown as "Khóa %d" in place of the server of the first groups
    FIELDS(unused1, groupId, rank, name, inlined(unused5), score, inlined(unused9), batchNumber)
};

struct MagicPotRanking {
    Unread unused;
    int selfRank = 0;  // 0 when not ranked
    std::vector<MagicPotRankRow> otherRankTab;
    FIELDS(unused, selfRank, otherRankTab)
};

struct MagicPotLogRow {
    std::int64_t id = 0;
    std::string text;
    bool canShare = false;
    bool shared = false;
    FIELDS(id, text, canShare, shared)
};

struct MergeTaskState {
    int taskId = 0;
    std::int64_t progress = 0;
    int taken = 0;
    FIELDS(taskId, progress, taken)
};

struct ScoreLevelStanding {
    int m_iActivityID = 0;
    std::int64_t m_iScore = 0;
    int m_iLeftFightTime = 0;
    int m_iBuyFightTime = 0;
    FIELDS(m_iActivityID, m_iScore, m_iLeftFightTime, m_iBuyFightTime)
};

struct ScoreLevelState {
    ScoreLevelStanding m_stBaseInfo;
    std::map<int, int> m_stLevelInfo1;
    std::map<int, int> m_stLevelInfo2;
    std::vector<int> m_stGettedReward;
    FIELDS(m_stBaseInfo, m_stLevelInfo1, m_stLevelInfo2, m_stGettedReward)
};

enum class WishingTaskType { None, Welfare, Exchange, Wish, ScoreBox, Points };

// The wishing celebration's record of one task; the stand-in server keeps these by their member names.
struct CelebrationTaskRecord {
    WishingTaskType type = WishingTaskType::None;
    int id = 0;               // day * 1000 + index, for the daily ones
    std::int64_t target = 0;  // for a wish: when it can be collected, 0 while none is made
    std::int64_t progress = 0;
    int state = 0;  // 1 while the reward waits
    FIELDS(type, id, target, progress, state)
};
