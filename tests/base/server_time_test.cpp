/*
 * Checks the server clock, its calendar and the printing of countdowns against a device time that
 * the test sets through now.
 */
#include "base/server_time.h"

#include "support/fresh_state.h"

using ServerTime = FreshState;

TEST_F(ServerTime, FollowsTheDeviceAtTheOffsetLastTold) {
    EXPECT_EQ(getServerTime(), TEST_START_TIME);
    setServerTime(TEST_START_TIME + 100);
    now += 1;
    EXPECT_EQ(getServerTime(), TEST_START_TIME + 101);
    // A countdown that has run out goes negative: 60 - 70 is -10.
    EXPECT_EQ(CDTime(60, getServerTime() - 70), -10);
}

TEST_F(ServerTime, TheCalendarIsEightHoursEastOfUtc) {
    constexpr Timestamp MIDNIGHT = 1549468800;  // 2019-02-06 16:00 UTC
    EXPECT_EQ(timeStampFromStdTime("2019-2-07 00:00:00"), MIDNIGHT);
    // The last two numbers are the weekday, with Sunday as 1, and the day of the year, 31 + 7;
    // "%w" below counts Sunday as 0 and so gives 4.
    EXPECT_EQ(timestampToServerDateTime(MIDNIGHT), (DateTime{2019, 2, 7, 0, 0, 0, 5, 38}));
    // Sixty minutes and sixty seconds carry over into 01:01:00.
    EXPECT_EQ(timestampToServerDateTime(timeStampFromTimeTable({2019, 2, 7, 0, 60, 60}), "%w %X"), "4 01:01:00");
    EXPECT_EQ(startOfServerDay(MIDNIGHT + SECONDS_PER_DAY - 1), MIDNIGHT);
    EXPECT_FALSE(isInOneDay(MIDNIGHT - 1, MIDNIGHT));
    EXPECT_THAT(errorOf([] { timeStampFromStdTime("2019-02-07"); }), testing::HasSubstr("is not a date"));
}

TEST_F(ServerTime, CountdownsDoNotWrapAtADay) {
    // 100000 seconds are 27 hours, 46 minutes and 40 seconds.
    EXPECT_EQ(dateFormate(100000), "27:46:40");
    EXPECT_EQ(dateFormate(3725, ClockStyle::MinutesSeconds), "02:05");
    EXPECT_EQ(dateFormate(-5), "00:00:00");
}
