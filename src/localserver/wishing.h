#pragma once

#include <cstdint>

namespace localserver {

class Session;

// Counts a deed towards today's welfare tasks and the point sources of the wishing celebration that lead to it by
// their jump: stamina by the amount spent, other deeds one at a time.
void countCelebrationDeed(Session& s, int jump, std::int64_t amount = 1);

}  // namespace localserver
