/*
 * Pins down when an activity window is open and how many seconds remain to its ends. Most cases
 * place one role and one server in March 2027 and move only the clock, so an expected value can be
 * worked out from the day of the month. The last test covers games that recur in cycles, on dates
 * of its own.
 */
#include "tables/activity_window.h"

#include "base/binding.h"
#include "base/server_time.h"
#include "support/fresh_state.h"

namespace {

Timestamp at(const std::string& marchDayAndTime) { return timeStampFromStdTime("2027-03-" + marchDayAndTime); }

// A level-29 role created late on March 5th, on a server that opened on the 1st.
RoleCalendar calendarAt(const std::string& time) {
    RoleCalendar calendar{at(time), at("05 23:59:00"), at("01 10:00:00"), 0, 0, 29};
    // Depends on the opening time and the clock, so it comes after both. The opening day counts as
    // 1, which makes March 6th the server's sixth day.
    calendar.serverDay = getGapDayBetwenCurTime(calendar.openTime, calendar.now);
    return calendar;
}

// Takes the members without their braces, which lets a case append more of them after a comma.
ActivityWindow window(const std::string& fields) { return decode<ActivityWindow>(json("{" + fields + "}"), "window"); }

// A span within one day counts as 1, and an end before its start as 0. With a turn at 5 o'clock,
// 04:59:59 on the 6th still belongs to the 5th.
TEST(ActivityWindow, DaysAreCalendarDaysThatTurnAtTheGivenHour) {
    const std::tuple<const char*, const char*, int, int> cases[] = {
        {"05 00:00:00", "05 23:59:59", 0, 1}, {"05 00:00:00", "06 00:00:00", 0, 2},
        {"05 23:59:59", "06 00:00:00", 0, 2}, {"05 10:00:01", "05 10:00:00", 0, 0},
        {"05 10:00:00", "05 10:00:00", 0, 1}, {"05 10:00:00", "06 04:59:59", 5, 1},
        {"05 10:00:00", "06 05:00:00", 5, 2},
    };
    for (const auto& [from, to, turnHour, days] : cases) {
        EXPECT_EQ(getGapDayBetwenCurTime(at(from), at(to), turnHour), days) << from << " to " << to;
    }
}

TEST(ActivityWindow, OpensByDatesOrDaysForThoseAllowedToSeeIt) {
    const std::string dates = R"("start_date": "2027-3-3 08:00:00", "end_date": "2027-03-09 20:00:00")";
    // Left open at the end, so that each case adds its time type first. With type 2 the role's
    // creation on the 5th is day 1, so days 2 and 3 are the 6th and 7th, without the first second
    // of the 6th. Type 3 counts from the later of the creation and the custom date: a custom date
    // of the 1st changes nothing.
    const std::string days = R"("start_day": 2, "end_day": 3, "time_type": )";
    const std::tuple<std::string, const char*, bool> cases[] = {
        {dates, "03 08:00:00", true},
        {dates, "09 20:00:00", true},
        {dates, "09 20:00:01", false},
        {dates + R"(, "is_hide": 1)", "06 12:00:00", false},
        {dates + R"(, "level": 30)", "06 12:00:00", false},
        {dates + R"(, "level": 30, "show_level": 0)", "06 12:00:00", true},
        {dates + R"(, "server_day": 3)", "06 12:00:00", true},
        {dates + R"(, "server_day": 4)", "06 12:00:00", false},
        {days + "2", "06 00:00:00", false},
        {days + "2", "06 00:00:01", true},
        {days + "2", "07 23:59:59", true},
        {days + "2", "08 00:00:00", false},
        {days + "1", "03 12:00:00", true},
        {days + "6", "04 12:00:00", false},
        {days + R"(3, "custom_create_date": "2027-03-10 09:00:00")", "12 12:00:00", true},
        {days + R"(3, "custom_create_date": "2027-03-01 09:00:00")", "07 12:00:00", true},
        {days + "5", "06 12:00:00", false},
        {days + R"(2, "start_date": "2030-01-01 00:00:00")", "06 12:00:00", true},
        {R"("start_day": 1)", "06 12:00:00", false},
    };
    for (const auto& [fields, time, open] : cases) {
        EXPECT_EQ(calendarAt(time).isOpen(window(fields)), open) << fields << " on " << time;
    }
}

TEST(ActivityWindow, CountsTheSecondsToBothEnds) {
    RoleCalendar calendar = calendarAt("06 00:00:01");
    // The end day comes first in the call, and the result holds the seconds left, then those
    // elapsed. Day 2 began one second ago, and day 8 ends at midnight after the 12th, seven days
    // less a second away.
    EXPECT_EQ(calendar.betweenDays(8, 2, TIME_TYPE_ROLE_DAY), (RestTime{7 * SECONDS_PER_DAY - 1, 1}));
    // Before the start the elapsed time is negative: rolling day 1 begins at the next midnight.
    EXPECT_EQ(calendar.betweenDays(1, 1, TIME_TYPE_ROLLING).elapsed, 1 - SECONDS_PER_DAY);
    EXPECT_EQ(calendar.betweenDays(7, 1, TIME_TYPE_MERGE_DAY), RestTime{});
    calendar.mergeTime = at("05 04:00:00");
    // Merge days turn at midnight too, not at the merge's own hour of four.
    EXPECT_EQ(calendar.betweenDays(2, 2, TIME_TYPE_MERGE_DAY), (RestTime{SECONDS_PER_DAY - 1, 1}));
    // February 34th rolls over to March 6th, and 00:01:01 is 60 seconds ahead of the clock.
    EXPECT_EQ(calendar.secondsLeft(window(R"("start_date": "2027-3-1 0:0:0", "end_date": "2027-2-34 0:1:1")")), 60);
    EXPECT_EQ(calendar.secondsLeft(window(R"("end_day": 9)")), 0);
    EXPECT_EQ(calendar.serverDayOf("2027-02-28 12:00:00"), 0);
}

TEST(ActivityWindow, ACycleGameWaitsForTheServersEighthDay) {
    // Days past 30 run on into May, so 44 is May 14th.
    const auto april = [](int day) { return timeStampFromTimeTable({2018, 4, day}); };
    // Today, the server's day, whether it is open, the cycle and the next start.
    const std::tuple<int, int, bool, int, int> cases[] = {
        {20, 30, true, 0, 30}, {25, 30, false, 0, 30}, {30, 8, true, 1, 44},  {15, 30, false, -1, 16},
        {16, 5, false, 0, 19}, {21, 5, false, 0, 30},  {28, 2, false, 0, 34},
    };
    for (const auto& [day, serverDay, open, cycle, next] : cases) {
        const RoleCalendar calendar{.now = april(day) + 60, .serverDay = serverDay};
        // Seven open days and seven of rest make cycles of 14 days from the 16th. A server on day
        // 5 on the 16th reaches day 8 on the 19th, within the open days, so it starts then. On day
        // 5 on the 21st it would get there on the 24th, too late, and waits for the 30th.
        const CycleState state = cycleState(calendar, "2018-04-16 00:00:00", 7, 7);
        EXPECT_EQ(std::tuple(state.open, state.cycle, state.next), std::tuple(open, cycle, april(next))) << day;
        EXPECT_EQ(state.end, april(23 + 14 * cycle) - 1) << day;
    }
}

}  // namespace
