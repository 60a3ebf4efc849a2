/*
 * Keeps the server's clock as an offset from the device's, and converts timestamps to and from
 * calendar fields in the server's fixed time zone. Conversions shift the time by the zone and then
 * use UTC functions, so the device's own zone has no effect. Text dates pass through DateTime on
 * their way to a timestamp, and day numbers rest on the same shift.
 */
#include "base/server_time.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "base/clock.h"
#include "base/error.h"
#include "base/number.h"
#include "base/state.h"
#include "base/strings.h"

namespace {

constexpr int TM_BASE_YEAR = 1900;
// Some 30,000 years either way, so that no time from outside can overflow the calendar.
constexpr Timestamp FARTHEST_TIME = 1'000'000'000'000;

// It names no scope, so it lasts for the run: after a restart the offset is 0 until setServerTime
// is called again.
struct ServerClock {
    std::int64_t delta = 0;
};

Timestamp bounded(Timestamp time) { return std::clamp(time, -FARTHEST_TIME, FARTHEST_TIME); }

std::tm wallClock(Timestamp time) {
    const std::time_t shifted = bounded(time) + g_server_time_zone;
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    return fields;
}

std::array<int, 3> readThreeNumbers(std::string_view part, char separator, std::string_view wholeText) {
    const std::vector<std::string> pieces = splitString(part, separator);
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // A wrong number of pieces leaves every number empty, so the first round already fails and
        // pieces is not read past its end.
        const auto number = pieces.size() == numbers.size() ? parseNumber(pieces[i]) : std::nullopt;
        if (!number) fail("\"{}\" is not a date like \"2019-02-07 00:00:00\"", wholeText);
        numbers[i] = floorToInt(*number);
    }
    return numbers;
}

}  // namespace

Timestamp getServerTime() { return deviceTime() + g_server_time_delta(); }
// Only the difference is stored, so the server's time then advances with the device's clock.
void setServerTime(Timestamp now) { state<ServerClock>().delta = bounded(now) - deviceTime(); }
std::int64_t g_server_time_delta() { return state<ServerClock>().delta; }

DateTime timestampToServerDateTime(Timestamp time) {
    const std::tm t = wallClock(time);
    // The C fields count years from 1900, and months, weekdays and days of the year from 0.
    return {
        t.tm_year + TM_BASE_YEAR, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday + 1, t.tm_yday + 1};
}

std::string timestampToServerDateTime(Timestamp time, const char* format) {
    const std::tm fields = wallClock(time);
    std::array<char, 256> text{};
    // strftime returns 0 when the result does not fit the buffer, which gives an empty text.
    return {text.data(), std::strftime(text.data(), text.size(), format, &fields)};
}

Timestamp timeStampFromTimeTable(const DateTime& date) {
    std::tm fields{.tm_sec = date.sec,
                   .tm_min = date.min,
                   .tm_hour = date.hour,
                   .tm_mday = date.day,
                   .tm_mon = date.month - 1,
                   .tm_year = date.year - TM_BASE_YEAR};
    // timegm reads the fields as UTC, so the zone is taken off again: 1970-01-01 08:00:00 gives 0.
    return timegm(&fields) - g_server_time_zone;
}

DateTime dateTimeFromStdTime(std::string_view text) {
    // Without a blank the time part is empty, and reading it fails. Otherwise it keeps its leading
    // blank, which parseNumber allows.
    const std::size_t blank = std::min(text.find(' '), text.size());
    const auto [year, month, day] = readThreeNumbers(text.substr(0, blank), '-', text);
    const auto [hour, min, sec] = readThreeNumbers(text.substr(blank), ':', text);
    return {year, month, day, hour, min, sec};
}

Timestamp timeStampFromStdTime(std::string_view text) { return timeStampFromTimeTable(dateTimeFromStdTime(text)); }

std::int64_t serverDayNumber(Timestamp time) {
    // Rounding down puts times before 1970 in the right day. Time 57600 plus 28800 is 86400, which
    // is day 1; startOfServerDay leads back to 57600.
    return floorDivide(bounded(time) + g_server_time_zone, SECONDS_PER_DAY);
}
Timestamp startOfServerDay(Timestamp time) { return serverDayNumber(time) * SECONDS_PER_DAY - g_server_time_zone; }
bool isInOneDay(Timestamp first, Timestamp second) { return serverDayNumber(first) == serverDayNumber(second); }

// With a duration of 60 that began 45 seconds ago, 15 is left.
std::int64_t CDTime(std::int64_t duration, Timestamp start) { return duration - (getServerTime() - bounded(start)); }

std::string dateFormate(std::int64_t seconds, ClockStyle style) {
    seconds = std::max<std::int64_t>(seconds, 0);
    // Minutes wrap at the hour, so 4000 seconds without hours shows 06:40. The hours below do not
    // wrap at a day.
    const std::string withinHour =
        fmt::format("{:02}:{:02}", seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, seconds % SECONDS_PER_MINUTE);
    if (style == ClockStyle::MinutesSeconds) return withinHour;
    return fmt::format("{:02}:{}", seconds / SECONDS_PER_HOUR, withinHour);
}
