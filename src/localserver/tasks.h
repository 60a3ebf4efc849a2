#pragma once

#include "localserver/session.h"
#include "tables/tasks.h"

namespace localserver {

struct TaskProgress {
    static constexpr const char* savedAs = "tasks";
    std::map<int, std::int64_t> daily;  // by task id
    std::vector<int> dailyTaken;
    std::map<int, std::int64_t> lines;  // by line id, over all its steps
    std::map<int, int> stepsTaken;
    FIELDS(daily, dailyTaken, lines, stepsTaken)
};

// Counts a deed towards the tasks of its kind that have no target or that one, and tells the player.
void countTask(Session& s, TaskKind kind, int target = 0, std::int64_t amount = 1);

// Counts a deed of the sample player's day towards his daily tasks of its kind, as `countTask` does, and takes the
// reward of each that it completes, as a player who claimed them as they came, unless `claimed` is false.
void countVeteransDeed(Session& s, TaskKind kind, int target, std::int64_t amount, bool claimed = true);

// Takes the reward of every step of the main line and the achievements that the account has reached, but
// `leftToClaim` of them, as a player who claimed them as they came.
void takeReachedSteps(Session& s, int leftToClaim = 0);

}  // namespace localserver
