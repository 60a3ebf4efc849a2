#pragma once

#include <cstdint>

namespace localserver {

class Session;

// Counts a deed towards the tasks of the open bounty and carnival that lead to it by their jump.
void countActivityTaskDeed(Session& s, int jump, std::int64_t amount = 1);

// Counts the diamonds spent towards the tasks of the open bounty and carnival that ask for spending.
void countActivityTaskSpending(Session& s, std::int64_t diamonds);

}  // namespace localserver
