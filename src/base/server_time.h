#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game server is the game's clock, and every calendar value is one of its time zone.

// Seconds since 1970.
using Timestamp = std::int64_t;

inline constexpr std::int64_t SECONDS_PER_MINUTE = 60;
inline constexpr std::int64_t SECONDS_PER_HOUR = 3600;
inline constexpr std::int64_t SECONDS_PER_DAY = 86400;
inline constexpr std::int64_t g_server_time_zone = 8 * SECONDS_PER_HOUR;  // east of UTC

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int min = 0;
    int sec = 0;
    int wday = 0;  // 1 is Sunday; like yday, only set in a record made from a timestamp
    int yday = 0;  // from 1

    bool operator==(const DateTime&) const = default;
};

// The device's time plus `g_server_time_delta`.
Timestamp getServerTime();
// Sets the offset from a time that the server has just told.
void setServerTime(Timestamp now);
std::int64_t g_server_time_delta();

DateTime timestampToServerDateTime(Timestamp time = getServerTime());
// With strftime's specifiers: "%H:%M:%S".
std::string timestampToServerDateTime(Timestamp time, const char* format);

// Fields outside their range carry over: minute 60 is the next hour.
Timestamp timeStampFromTimeTable(const DateTime& date);

// Both read "2019-2-11 23:59:59" and throw on another form.
DateTime dateTimeFromStdTime(std::string_view text);
Timestamp timeStampFromStdTime(std::string_view text);

// Whole days from 1970-01-01 to that time's day, and the time at which that day began.
std::int64_t serverDayNumber(Timestamp time);
Timestamp startOfServerDay(Timestamp time);
bool isInOneDay(Timestamp first, Timestamp second);

// What is left of a duration that began at `start`; negative once it has passed.
std::int64_t CDTime(std::int64_t duration, Timestamp start);

enum class ClockStyle { HoursMinutesSeconds, MinutesSeconds };

// "27:46:40", or without the hours "46:40". A negative time counts as 0.
std::string dateFormate(std::int64_t seconds, ClockStyle style = ClockStyle::HoursMinutesSeconds);
