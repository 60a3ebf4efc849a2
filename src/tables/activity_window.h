#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/fields.h"

// What the day numbers of a window count. Under any other value today is day 0, so the window moves with the calendar.
enum TimeType : int {
    TIME_TYPE_ROLLING = 0,
    TIME_TYPE_SERVER_DAY = 1,
    TIME_TYPE_ROLE_DAY = 2,
    TIME_TYPE_CUSTOM_ROLE_DAY = 3,  // from the later of the role's creation and `custom_create_date`
    TIME_TYPE_MERGE_DAY = 5,
    TIME_TYPE_FILLER = 6,  // server days; gives way to an all-server activity
};

// When and for whom something timed is open: by dates when it has both, else by days.
struct ActivityWindow {
    int is_hide = 0;
    std::optional<int> show_level;
    int level = 0;
    std::optional<int> server_day;  // the lowest server day that `start_date` may fall on
    std::string start_date, end_date;
    std::optional<int> start_day, end_day;
    int time_type = TIME_TYPE_ROLLING;
    std::string custom_create_date;
    FIELDS(is_hide, show_level, level, server_day, start_date, end_date, start_day, end_day, time_type,
           custom_create_date)

    bool hasDates() const { return !start_date.empty() && !end_date.empty(); }
    bool hasDays() const { return start_day && end_day; }
    bool isFiller() const { return time_type == TIME_TYPE_FILLER; }
    bool isAllServer() const { return server_day && !start_date.empty(); }
};

// Where a moment stands in a window, in seconds.
struct RestTime {
    std::int64_t left = 0;
    std::int64_t elapsed = 0;

    bool isInside() const { return left > 0 && elapsed > 0; }
    bool operator==(const RestTime&) const = default;
};

// The day number of `max_time` when that of `min_time` is 1; 0 when `min_time` is later.
int getGapDayBetwenCurTime(std::int64_t min_time, std::int64_t max_time, int turnHour = 0);

// One role's view of the calendar at one moment: all that the window rules need.
struct RoleCalendar {
    std::int64_t now = 0;
    std::int64_t createTime = 0;
    std::int64_t openTime = 0;
    std::int64_t mergeTime = 0;  // 0 on a server that never merged
    int serverDay = 0;
    int level = 0;

    int roleDay(std::int64_t customCreateTime = 0) const;
    int mergeDay() const;
    int serverDayOf(const std::string& date) const;

    RestTime betweenDays(int lastDay, int firstDay, int timeType, const std::string& customCreateDate = {}) const;
    RestTime betweenDates(const std::string& lastDate, const std::string& firstDate) const;
    RestTime inDays(const ActivityWindow& window) const;  // zeros when it has no days

    bool isOpen(const ActivityWindow& window) const;
    std::int64_t secondsLeft(const ActivityWindow& window) const;

    // The position of the first entry whose `desc` is open, or 0.
    template <class Entries>
    int firstOpen(const Entries& entries) const {
        for (int position = 1; const auto& entry : entries) {
            if (isOpen(entry.desc)) return position;
            ++position;
        }
        return 0;
    }
};

// A game that is open for some days and then rests for some, over and over.
struct CycleState {
    std::int64_t start = 0;
    std::int64_t end = 0;  // the last open second
    bool open = false;
    int cycle = 0;
    std::int64_t next = 0;
};

CycleState cycleState(const RoleCalendar& calendar, const std::string& firstStart, int openDays, int closedDays);
