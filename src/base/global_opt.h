#pragma once

#include <optional>
#include <vector>

#include "base/server_time.h"

// List, text and time utilities. See also `splitString` and `reverseArray`.
namespace ZEKGlobalOpt {

// Appends `more` to the list.
template <class T>
std::vector<T>& SplitTable(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

// The day, from 1, on which `end` falls when counting from `start`. Days turn over at that hour of the server's day.
// With the configured hour it is `GetDistanceDayRefresh` of tables/day_count.h.
int GetDistanceDay(Timestamp start, Timestamp end, int turnoverHour = 0);

struct ClockParts {
    std::int64_t iDay = 0, iHour = 0, iMin = 0, iSec = 0;
    bool operator==(const ClockParts&) const = default;
};
ClockParts GetClock(std::int64_t seconds);

// The seconds left of a period of whole days; negative once it is over.
std::int64_t GetLeaveTime(Timestamp start, int days);

// The text between the first two double quotes after `key`.
std::optional<std::string> GetStrFormXml(std::string_view key, std::string_view text);

}  // namespace ZEKGlobalOpt
