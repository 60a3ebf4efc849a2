#pragma once

#include "tables/activity/goal_tasks.h"

struct GoalProgress {
    std::int64_t target = 0;
    std::int64_t progress = 0;

    bool operator==(const GoalProgress&) const = default;
};

// Nothing when the server has told nothing of the row's activity, or its type is unknown.
std::optional<GoalProgress> getTargetAndTotal(const GoalTask& task);
