/*
 * Gathers the server time, the role's and the server's key dates and the level into a
 * RoleCalendar, and puts the day and window questions to it. The calendar is built anew for each
 * question, so nothing goes stale when the clock or the level moves on.
 */
#include "player/calendar.h"

#include "base/globals.h"
#include "base/server_time.h"
#include "player/base.h"
#include "player/buy_resource.h"

RoleCalendar playerCalendar() {
    // The profile, the merge time and the opening time must have been loaded, as the answers are
    // worked out from whatever these stores hold now.
    const BaseData& base = qxdata::Base();
    return {.now = getServerTime(),
            .createTime = base.getCreateTime(),
            .openTime = qxdata::BuyResource().GetOpenSvrTime(),
            .mergeTime = base.getMergeTime(),
            .serverDay = g_open_sever_day(),
            .level = base.getLevel()};
}

int getCreateDay(std::int64_t customCreateTime) { return playerCalendar().roleDay(customCreateTime); }
int getMergeDay() { return playerCalendar().mergeDay(); }
int getDateOpenServerDay(const std::string& date) { return playerCalendar().serverDayOf(date); }

// Hour 9 adds 32400 seconds to the start of the server's day. The hour is not limited to one day:
// 33 is nine o'clock tomorrow.
std::int64_t timeStamp(int hour) { return startOfServerDay(getServerTime()) + hour * SECONDS_PER_HOUR; }

RestTime getRestTimeBetweenDays(int max_day, int min_day, int timeType, const std::string& custom_create_date) {
    return playerCalendar().betweenDays(max_day, min_day, timeType, custom_create_date);
}

RestTime getRestTimeBetweenDates(const std::string& max_date, const std::string& min_date) {
    return playerCalendar().betweenDates(max_date, min_date);
}

bool checkCommonOpen(const ActivityWindow& window) { return playerCalendar().isOpen(window); }
std::int64_t getCommonRestTime(const ActivityWindow& window) { return playerCalendar().secondsLeft(window); }
