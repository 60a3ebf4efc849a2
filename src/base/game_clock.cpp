/*
 * Splits a number of seconds into days and a clock by division and remainder, and writes the days
 * only when there are some.
 */
#include "base/game_clock.h"

#include "base/server_time.h"

std::string GameClock::FromatClockTime(std::int64_t seconds, bool ignoreDay, bool ignoreHour) {
    const std::int64_t days = ignoreDay ? 0 : seconds / SECONDS_PER_DAY;
    // With the hour ignored, 3661 seconds leave 61 for the minutes and seconds.
    const std::string clock = ignoreHour ? dateFormate(seconds % SECONDS_PER_HOUR, ClockStyle::MinutesSeconds)
                                         : dateFormate(seconds % SECONDS_PER_DAY);
    return days > 0 ? std::to_string(days) + "Ngày " + clock : clock;
}
