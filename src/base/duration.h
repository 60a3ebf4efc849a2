#pragma once

#include <cstdint>

// A span of time in its units. A negative one has negative days and counts the rest upward.
struct Duration {
    std::int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;

    bool operator==(const Duration&) const = default;
};

Duration convert_timestamp_diff_to_tbl(std::int64_t seconds);
