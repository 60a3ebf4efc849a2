/*
 * Splits seconds into days and smaller units, flooring the days so that the rest never turns
 * negative.
 */
#include "base/duration.h"

#include "base/number.h"
#include "base/server_time.h"

Duration convert_timestamp_diff_to_tbl(std::int64_t seconds) {
    // For -1 this is 86399, which reads as -1 days and 23:59:59.
    const std::int64_t ofDay = floorModulo(seconds, SECONDS_PER_DAY);
    return {.days = floorDivide(seconds, SECONDS_PER_DAY),
            .hours = static_cast<int>(ofDay / SECONDS_PER_HOUR),
            .minutes = static_cast<int>(ofDay % SECONDS_PER_HOUR / SECONDS_PER_MINUTE),
            .seconds = static_cast<int>(ofDay % SECONDS_PER_MINUTE)};
}
