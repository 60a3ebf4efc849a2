/*
 * Turns the present time into day numbers and tells whether an activity is open and for how long.
 * A window is given either in dates or in days counted from the server's opening, the role's
 * creation or a merge; `isOpen` and `secondsLeft` prefer the dates. Day windows go through
 * `todayBy` and `betweenDays`, which turn day numbers back into seconds. `cycleState` stands apart
 * and handles activities that open and close in a fixed rhythm.
 */
#include "tables/activity_window.h"

#include <algorithm>

#include "base/number.h"
#include "base/server_time.h"

namespace {

constexpr int FIRST_CYCLE_GAME_DAY = 8;

int todayBy(const RoleCalendar& calendar, int timeType, const std::string& customCreateDate) {
    switch (timeType) {
        case TIME_TYPE_SERVER_DAY:
        case TIME_TYPE_FILLER: return calendar.serverDay;
        case TIME_TYPE_ROLE_DAY: return calendar.roleDay();
        case TIME_TYPE_CUSTOM_ROLE_DAY:
            // An empty date becomes 0, so `roleDay` falls back on the creation time.
            return calendar.roleDay(customCreateDate.empty() ? 0 : timeStampFromStdTime(customCreateDate));
        case TIME_TYPE_MERGE_DAY: return calendar.mergeDay();
        // With today as day 0, a window that starts on day 1 or later has not begun.
        default: return 0;
    }
}

}  // namespace

// Counts game days from 1, both ends included. With a turn at 5 o'clock, from 10:00 on the 1st to
// 03:00 on the 2nd is still day 1: the game day ends at 04:59:59 on the 2nd, less than 24 hours
// after the start.
int getGapDayBetwenCurTime(std::int64_t min_time, std::int64_t max_time, int turnHour) {
    if (min_time > max_time) return 0;
    const std::int64_t turn = turnHour * SECONDS_PER_HOUR;
    const std::int64_t lastSecond = startOfServerDay(max_time - turn) + turn + SECONDS_PER_DAY - 1;
    return static_cast<int>((lastSecond - min_time) / SECONDS_PER_DAY) + 1;
}

// The later of the two times counts, so an old role starts at the custom date and a newer one at
// its own creation.
int RoleCalendar::roleDay(std::int64_t customCreateTime) const {
    return getGapDayBetwenCurTime(std::max(createTime, customCreateTime), now);
}

int RoleCalendar::mergeDay() const { return getGapDayBetwenCurTime(mergeTime, now); }

int RoleCalendar::serverDayOf(const std::string& date) const {
    return getGapDayBetwenCurTime(openTime, timeStampFromStdTime(date));
}

RestTime RoleCalendar::betweenDays(int lastDay, int firstDay, int timeType, const std::string& customCreateDate) const {
    // A merge time of 0 means no merge; without this check the days would be counted from the
    // epoch.
    if (timeType == TIME_TYPE_MERGE_DAY && mergeTime == 0) return {};
    const std::int64_t today = todayBy(*this, timeType, customCreateDate);
    // Shifts the start of today by the distance in days. At 10:00 on day 3, a window of days 1 to
    // 7 has 4 days 14 hours left and 2 days 10 hours elapsed.
    const auto startOf = [&](std::int64_t day) { return startOfServerDay(now) + (day - today) * SECONDS_PER_DAY; };
    return {startOf(lastDay) + SECONDS_PER_DAY - now, now - startOf(firstDay)};
}

RestTime RoleCalendar::betweenDates(const std::string& lastDate, const std::string& firstDate) const {
    return {timeStampFromStdTime(lastDate) - now, now - timeStampFromStdTime(firstDate)};
}

RestTime RoleCalendar::inDays(const ActivityWindow& window) const {
    if (!window.hasDays()) return {};
    return betweenDays(*window.end_day, *window.start_day, window.time_type, window.custom_create_date);
}

bool RoleCalendar::isOpen(const ActivityWindow& window) const {
    // `show_level` takes the place of `level` when the window has one.
    if (window.is_hide != 0 || level < window.show_level.value_or(window.level)) return false;
    if (!window.hasDates()) return inDays(window).isInside();
    // Measures the server's age on the start date, not today, so a server too young then stays
    // shut out for the whole window. One opened after that date gives 0.
    if (window.server_day && serverDayOf(window.start_date) < *window.server_day) return false;
    const RestTime rest = betweenDates(window.end_date, window.start_date);
    return rest.left >= 0 && rest.elapsed >= 0;
}

// Looks at time alone, not at level or hiding, and is negative once the end date has passed.
std::int64_t RoleCalendar::secondsLeft(const ActivityWindow& window) const {
    return window.hasDates() ? timeStampFromStdTime(window.end_date) - now : inDays(window).left;
}

CycleState cycleState(const RoleCalendar& calendar, const std::string& firstStart, int openDays, int closedDays) {
    const std::int64_t base = timeStampFromStdTime(firstStart);
    const std::int64_t openSpan = std::int64_t{openDays} * SECONDS_PER_DAY;
    const std::int64_t length = openSpan + std::int64_t{closedDays} * SECONDS_PER_DAY;
    // Rounds down, so a time before the first start falls in cycle -1 and not in 0. The open and
    // closed days together must not be 0. With 3 open and 4 closed days, day 9 after the base is
    // in cycle 1, which started on day 7, is open until day 10 and is followed by day 14.
    const std::int64_t cycle = floorDivide(calendar.now - base, length);
    const std::int64_t start = base + cycle * length;
    CycleState state{start, start + openSpan - 1, calendar.now < start + openSpan, static_cast<int>(cycle),
                     start + length};
    // A server that has not reached day 8 sees the activity as closed, whatever the cycle says;
    // the start, end and number of the present cycle are kept.
    if (calendar.serverDay >= FIRST_CYCLE_GAME_DAY) return state;

    const std::int64_t firstDay =
        startOfServerDay(calendar.now) + (FIRST_CYCLE_GAME_DAY - calendar.serverDay) * SECONDS_PER_DAY;
    const std::int64_t intoCycle = floorModulo(firstDay - start, length);
    state.open = false;
    // If day 8 falls on an open day, the activity opens then, even in mid-cycle. Otherwise it
    // waits for the next start: with 3 open and 4 closed days and day 8 five days into a cycle,
    // that is 7 - 5 = 2 days later.
    state.next = intoCycle < openSpan ? firstDay : firstDay - intoCycle + length;
    return state;
}
