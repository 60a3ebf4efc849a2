#pragma once

#include <optional>
#include <vector>

#include "base/accessors.h"
#include "base/events.h"
#include "base/state.h"
#include "base/weak.h"
#include "tables/activity/goal_tasks.h"
#include "tables/activity/themes.h"
#include "tables/stages.h"

// Both by rising stage id.
struct TopicLevels {
    std::vector<const StageRecord*> campaign;
    std::vector<const StageRecord*> daily;
};

// Raised when a payment has changed the campaign's records, and when a task's activity has come back from the server.
struct TopicPaymentNoticed : helper::NamedEvent<"topic_payment_noticed"> {};
struct TopicTaskRefreshed : helper::NamedEvent<"topic_task_refreshed"> {};

// The rows of the themed campaign that were open at login. The progress in them is in the activity records.
class TopicState : public Tracked {
    std::vector<const GoalTask*> mTaskData;
    std::vector<const ThemeExchange*> mExchangeData;
    std::optional<int> mLevelProgressID;
    TopicLevels mLevelData;

public:
    static constexpr Scope scope = Scope::Player;

    void initData();

    std::vector<const GoalTask*>& getTaskData() { return mTaskData; }  // the tasks tab sorts it
    GETTER(getExchangeData, mExchangeData)
    GETTER(getLevelData, mLevelData)

    // The activity whose record holds the last campaign stage cleared.
    GETTER(getLevelProgressID, mLevelProgressID)

    // A payment has changed the activity records.
    static void onNiticePay();

    // The activity of the first task of that type.
    std::optional<int> _findIdByType(int type) const;
    bool _isIdInTask(int activityId) const;

private:
    void listTasks();
    void listExchanges();
    void refreshTaskOfType(int type) const;
    // Each purchase of the event's kind refreshes the task of that type.
    template <helper::GameEvent E>
    void refreshOn(GoalType type);
};

inline TopicState& TopicModel() { return state<TopicState>(); }

// Whether a task's reward is waiting; and the festival button's badge.
bool getTaskHasRed();
bool getTopicHasRed();
