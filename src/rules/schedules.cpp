/*
 * Decides from the server's clock, the server's age and the player's state which timed features
 * are open. Two weekday scales meet here: a DateTime has Sunday as 1, while the guild war, the
 * weekly events and the nation war go through weekdayFromMonday, where Sunday is 7. The stage
 * check uses a third, with Sunday as 0, and is the one that lets the day turn at the refresh hour
 * instead of midnight.
 */
#include "rules/schedules.h"

#include <algorithm>

#include "base/globals.h"
#include "base/number.h"
#include "base/server_time.h"
#include "base/strings.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/function_open.h"
#include "rules/seen_marks.h"
#include "tables/challenges.h"
#include "tables/guild.h"
#include "tables/matches.h"
#include "tables/settings.h"
#include "tables/small_features.h"
#include "tables/team_war.h"

namespace {

constexpr int DAYS_PER_WEEK = 7;
constexpr std::size_t OPENINGS_READ = 4;  // the tables' later ones don't open their event

Record<GuildWarWindow> openGuildWarWindow() {
    if (qxdata::Base().getGuildID() == 0) return nullptr;
    return guildWarWindowAt(timestampToServerDateTime());
}

std::span<const WeeklyOpenings::Opening> openingsOf(int levelId) {
    if (levelId != FAIR_PVP_LEVEL_ID && levelId != TEAM_WAR_LEVEL_ID) return {};
    const auto& openings = levelId == FAIR_PVP_LEVEL_ID ? get_fair_open().openings : get_teamwar_open().openings;
    // The view points into the settings table and copies nothing.
    return {openings.data(), std::min(openings.size(), OPENINGS_READ)};
}

}  // namespace

int weekdayFromMonday(const DateTime& date) { return date.wday == 1 ? DAYS_PER_WEEK : date.wday - 1; }

bool getIsGVGInLimit() { return static_cast<bool>(openGuildWarWindow()); }

std::int64_t getGVGrestTime() {
    const auto window = openGuildWarWindow();
    if (!window) return 0;
    DateTime end = timestampToServerDateTime();
    // Moves today's date to the window's closing weekday: on weekday 3 with a close on weekday 5,
    // two days are added. The day may run past the month's end, which is left to the conversion
    // below.
    end.day += window->end_week_day - weekdayFromMonday(end);
    end.hour = window->end_hour;
    end.min = window->end_minute;
    end.sec = 0;
    return timeStampFromTimeTable(end) - getServerTime();
}

bool getIsNewLevelInLimit(int levelId) {
    const DateTime now = timestampToServerDateTime();
    for (const std::string& day : splitString(new_level_mode_xml_data(levelId)->day_can_enter)) {
        const auto weekday = parseInteger(day);
        // The numbers in the table count from Sunday as 0, hence the 1 taken off wday. An entry
        // that isn't a number is skipped.
        if (weekday && isInTheTime(now.hour, now.wday - 1, static_cast<int>(*weekday))) return false;
    }
    return true;
}

bool getIsTimeEventInLimit(int levelId) {
    if (sdk::GetIOSDebug()) return false;
    // True means closed here, so a player without the function is kept out whatever the hour.
    if (!isFunctionOpen(FUNCTION_TIMED_PVP)) return true;
    const DateTime now = timestampToServerDateTime();
    return std::ranges::none_of(openingsOf(levelId), [&](const WeeklyOpenings::Opening& opening) {
        // An opening has no closing hour in this test: it holds from its start hour until
        // midnight.
        return opening.start_week_day == weekdayFromMonday(now) && opening.start_hour <= now.hour;
    });
}

bool isInTheTime(int hour, int weekdayNow, int weekdayWanted) {
    const bool isStillYesterday = hour < tables::_defaultconfig().refresh_time.day_refresh_time;
    // Before the refresh hour the previous weekday still counts. On a Sunday that gives 0 - 1,
    // which the modulo wraps to 6, Saturday.
    return weekdayWanted == floorModulo(weekdayNow - isStillYesterday, DAYS_PER_WEEK);
}

bool checkDailyBuffStart() { return g_open_sever_day() > DAYS_WITHOUT_BUFFS; }

double checkDailyBuff(int kind, std::optional<int> weekday) {
    // The weekday is passed with Sunday as 1, not on the scale of weekdayFromMonday.
    return dailyBuffOn(weekday.value_or(timestampToServerDateTime().wday), g_open_sever_day(), kind);
}

bool checkDailyBuffNew() {
    return checkDailyBuffStart() && serverDayNumber(checkActivityNew("DailyBuff")) != serverDayNumber(getServerTime());
}

bool checkSystemInActivityTime(int period) {
    const auto dates = lookup(getAwardActivityTime(), period);
    const Timestamp now = getServerTime();
    // Both the start and the end moment belong to the period.
    return dates && timeStampFromStdTime(dates->start_date) <= now && now <= timeStampFromStdTime(dates->end_date);
}

// On a Wednesday that is server day 5 this gives 5 - 2 = 3. It is 0 or less when the server opened
// after this week's Monday.
int serverDayOfThisMonday() { return g_open_sever_day() - (weekdayFromMonday(timestampToServerDateTime()) - 1); }

bool checkEntireWarOpen() {
    constexpr int LEVEL_NEEDED = 30;
    // Both day limits matter: in a week whose Monday is server day 5, the war opens on Thursday,
    // day 8.
    return !sdk::GetIOSDebug() && serverDayOfThisMonday() >= FIRST_WAR_MONDAY && g_open_sever_day() >= FIRST_WAR_DAY &&
           qxdata::Base().getLevel() >= LEVEL_NEEDED;
}
