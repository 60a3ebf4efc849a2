#pragma once

#include <cstdint>
#include <string>

namespace GameClock {

// "1Ngày 01:01:01". Ignored days and hours are dropped, not carried over. A negative time counts as 0.
std::string FromatClockTime(std::int64_t seconds, bool ignoreDay = false, bool ignoreHour = false);

}  // namespace GameClock
