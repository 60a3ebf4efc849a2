/*
 * Pins the weekly and daily opening hours to exact moments of one week. A test sets the clock,
 * asks a schedule function, and moves on to the other side of a limit. The InLimit functions do
 * not agree in sense: true means open for the guild war but closed for timed events and stages.
 */
#include "rules/schedules.h"

#include "base/game_constants.h"
#include "base/globals.h"
#include "base/server_time.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "rules/seen_marks.h"
#include "support/fresh_state.h"
#include "tables/challenges.h"
#include "tables/guild.h"
#include "tables/settings.h"

namespace {

enum Weekday { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

class Schedules : public WithTables {
protected:
    // The weekday's number doubles as the date, so Sunday is 7 March 2027.
    void setTime(Weekday day, int hour, int minute = 0, int second = 0) {
        now = timeStampFromTimeTable({2027, 3, day, hour, minute, second});  // the month begins on a Monday
    }
};

TEST_F(Schedules, TheGuildWarOpensAfterItsFirstMinute) {
    // From Tuesday 18:01:00 to Wednesday 18:00:00 is a day less a minute, 86340 seconds. The
    // closing second itself already counts as shut.
    const struct {
        Weekday day;
        int hour, minute, second, secondsLeft;
    } cases[] = {{Tuesday, 18, 0, 59, 0},
                 {Tuesday, 18, 1, 0, 86340},
                 {Wednesday, 17, 59, 59, 1},
                 {Wednesday, 18, 0, 0, 0},
                 {Sunday, 12, 0, 0, 0}};
    for (const auto& [day, hour, minute, second, secondsLeft] : cases) {
        setTime(day, hour, minute, second);
        qxdata::Base().setGuildID(0);
        EXPECT_FALSE(getIsGVGInLimit());
        qxdata::Base().setGuildID(7);
        EXPECT_EQ(getIsGVGInLimit(), secondsLeft > 0);
        EXPECT_EQ(getGVGrestTime(), secondsLeft);
    }
}

TEST_F(Schedules, TimedEventsOpenOnTheFirstFourDaysOnly) {
    // Monday 00:59 still belongs to Sunday, so the event is closed; by 01:00 a new day has begun.
    setTime(Monday, 0, 59);
    EXPECT_TRUE(getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID));
    setTime(Thursday, 1);
    EXPECT_FALSE(getIsTimeEventInLimit(FAIR_PVP_LEVEL_ID));
    EXPECT_FALSE(getIsTimeEventInLimit(TEAM_WAR_LEVEL_ID));
    setTime(Friday, 12);
    EXPECT_TRUE(getIsTimeEventInLimit(TEAM_WAR_LEVEL_ID));
    // Friday stays a closed day, but in this mode the limit no longer applies.
    state<ReviewMode>().on = true;
    EXPECT_FALSE(getIsTimeEventInLimit(TEAM_WAR_LEVEL_ID));
}

TEST_F(Schedules, ATimedStageFollowsTheGameDay) {
    // With days starting at 5:00, Sunday 4:00 is still Saturday, day 6 of "3,6", and the stage is
    // open. At 5:00 it becomes day 7, which is not listed.
    editTables<SettingsTables>().defaultconfig_xml.config_list.refresh_time.day_refresh_time = 5;
    editTables<ChallengeTables>().new_level_mode_config_xml.event_level[30004].day_can_enter = "3,6";
    setTime(Sunday, 4);
    EXPECT_FALSE(getIsNewLevelInLimit(30004));
    setTime(Sunday, 5);
    EXPECT_TRUE(getIsNewLevelInLimit(30004));
}

TEST_F(Schedules, DailyBuffsStartOnTheEighthDay) {
    setTime(Sunday, 12);
    // Server day 7 gives 0, meaning no buff, at the same hour at which day 8 gives 2.
    g_open_sever_day() = 7;
    EXPECT_EQ(checkDailyBuff(daily_buff_lunch), 0);
    EXPECT_FALSE(checkDailyBuffNew());

    g_open_sever_day() = 8;
    EXPECT_EQ(checkDailyBuff(daily_buff_lunch), 2);
    EXPECT_EQ(checkDailyBuff(daily_buff_lunch, 2), 0);
    EXPECT_EQ(checkDailyBuff(daily_buff_guilddonate, 7), 0.5);
    EXPECT_TRUE(checkDailyBuffNew());
    // Marking the buffs as seen now puts out the badge, though they still run.
    setActivityNew("DailyBuff", getServerTime());
    EXPECT_FALSE(checkDailyBuffNew());
}

}  // namespace
