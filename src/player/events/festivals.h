#pragma once

#include <algorithm>

#include "base/accessors.h"
#include "base/found.h"
#include "base/state.h"
#include "protocol/festival_blocks.h"

// The gourd event: seven chains of tasks, a score box and the guard battles.
class GourdEventData {
    static constexpr std::int64_t LATEST_START = 1'000'000'000'000;  // seconds, some 30,000 years on
    GourdEventState event_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const GourdEventState& event) {
        event_ = event;
        // A damaged start beyond any calendar would overflow the days counted from it.
        event_.m_timeInfo = std::clamp<std::int64_t>(event_.m_timeInfo, 0, LATEST_START);
    }
    GETTER(getEvent, event_)
    GETTER(getActivityID, event_.m_activityID)
    GETTER(getTimeInfo, event_.m_timeInfo)
    GETTER(getGettedInfo, event_.m_bHuluwaGetted)
    ACCESSORS(getTaskInfo, setTaskInfo, event_.m_stTaskInfo.content)
    Found<const GourdChainState> getTaskInfoById(int gourd) const { return atPosition(getTaskInfo(), gourd); }
    ACCESSORS(getScoreBoxInfo, setScoreBoxInfo, event_.m_stScoreBoxInfo)
    ACCESSORS(getTaskskInfo, setTaskskInfo, event_.m_mpTasksk.content)
};

// The lord-is-busy event.
class BusyLordData {
    BusyLordState event_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const BusyLordState& event);
    ACCESSORS(getBaseInfo, setBaseInfo, event_.m_stBaseInfo)
    ACCESSORS(getMarketInfo, setMarketInfo, event_.m_stMarketInfo.content)
    ACCESSORS(getLevelRewardBitMap, setLevelRewardBitMap, event_.m_strGettedLevelRewardBitMap)
    bool isLevelRewardTaken(int level) const;
    GETTER(getTaskInfo, event_.m_stTaskInfo.content)
    void setTaskInfo(std::vector<BusyLordTaskState> tasks);
    GETTER(getBaseLevel, event_.m_stBaseInfo.m_iLevel)
    GETTER(getCurLevel, event_.m_stBaseInfo.m_iLevel)
    GETTER(getCurExp, event_.m_stBaseInfo.m_iExp)
    GETTER(getChangeTaskCount, event_.m_stBaseInfo.m_iChangeTaskCount)
    GETTER(getBaseHuoyue, event_.m_stBaseInfo.m_iHuoyue)
};

// The tasks that follow a merge of servers.
class MergeEventData {
    std::vector<MergeTaskState> tasks_;
    MergeTaskState lastChange_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(std::vector<MergeTaskState> tasks) { tasks_ = std::move(tasks); }
    std::optional<MergeTaskState> getMergeDataByID(int taskId) const;  // nothing for one that is not started
    void setMergeData(const MergeTaskState& task);
    ACCESSORS(getChangeData, setChangeData, lastChange_)
};

enum class ScoreLevelKind { Score = 1, Challenge };

class ScoreLevelData {
    ScoreLevelState event_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(const ScoreLevelState& event) { event_ = event; }
    ACCESSORS(getBaseInfo, setBaseInfo, event_.m_stBaseInfo)
    ACCESSORS(getRewardTable, setRewardTable, event_.m_stGettedReward)
    GETTER(getMyScore, event_.m_stBaseInfo.m_iScore)
    GETTER(getFightTimes, event_.m_stBaseInfo.m_iLeftFightTime)
    GETTER(getBuyFightTimes, event_.m_stBaseInfo.m_iBuyFightTime)

    // A level's value packs two counts; an unknown level gives nothing.
    void setOneLevelInfo(int level, int value);
    std::optional<double> getCountBylevel(ScoreLevelKind kind, int level) const;
    std::optional<double> checkMyLevelOpen(ScoreLevelKind kind, int level) const;  // 0 while it was never passed
};

namespace qxdata {
GourdEventData& GourdData();
BusyLordData& IBusy();
MergeEventData& Merge();
ScoreLevelData& ScoreLevel();
}  // namespace qxdata
