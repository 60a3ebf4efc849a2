/*
 * Lists the tasks of a day's tab and gives each button its state, from which the badges are built
 * upwards: a tab is lit by one waiting row, a day by one of its tabs, the whole event by a day
 * reached so far. Whether a tab sells something changes how its rows are judged, so the rows are
 * gathered before their states are found.
 */
#include "rules/seven_days.h"

#include "base/screen_memory.h"
#include "player/calendar.h"
#include "player/events/activity_tiers.h"
#include "rules/badges/checks.h"
#include "tables/activity/server_age.h"

namespace {

constexpr int TABS_A_DAY = 4;
constexpr int LASTING_DAILY_PAY_LIST_ID = 10020;

bool isShown(const GoalTask& task) {
    // Daily payment tasks show on their own day alone, except those of the lasting list.
    return task.type != GOAL_DAILY_PAY || task.id == LASTING_DAILY_PAY_LIST_ID || task.day == getCreateDay();
}

SevenDayState stateOf(int day, int tab, int activityId, int index, bool sells) {
    if (!qxdata::Base().findActivityInfo(activityId)) return SevenDayState::NotYet;
    // Being taken is tested before the day, so a claimed row stays Taken.
    if (getActivityGet(activityId, index)) return SevenDayState::Taken;
    const int today = getCreateDay();
    if (day > today) return SevenDayState::NotYet;
    if (sells) {
        // A tab that sells is badged on its own day until its mark is in g_dictRed, for day 3 and
        // tab 2 under "activity_red3_2"; after that its rows are merely on sale.
        const bool wasSeen = g_dictRed().contains("activity_red" + std::to_string(day) + "_" + std::to_string(tab));
        return day == today && !wasSeen ? SevenDayState::Waiting : SevenDayState::OnSale;
    }
    // Login rows need no progress: the day test above has already shown that their day has come.
    const bool isReached = activityId == SEVEN_DAY_LOGIN_LIST_ID || getActivityReach(activityId, index);
    return isReached ? SevenDayState::Waiting : SevenDayState::NotYet;
}

}  // namespace

SevenDayItems getSevendayItem(int day, int tab, bool sorted) {
    SevenDayItems items;
    for (const SevenDayRowKey& key : qxdata::Base().getVecActivityIds().sevenday_list) {
        const GoalTask& task = *sevenDayTask(key.id, key.index);
        if (task.day != day || task.tab != tab) continue;
        if (isShown(task)) items.rows.push_back(&task);
        // Hidden rows count too, so a tab can be a selling one through a task that isn't listed.
        items.bBuy |= task.ibuy;
    }
    if (sorted) std::ranges::stable_sort(items.rows, {}, &GoalTask::order);
    return items;
}

SevenDayState getSevendayBtnState(int day, int tab, int activityId, int index) {
    return stateOf(day, tab, activityId, index, getSevendayItem(day, tab).bBuy);
}

bool getSevendayUpdateRedByTab(int day, int tab) {
    const SevenDayItems items = getSevendayItem(day, tab);
    return std::ranges::any_of(items.rows, [&](const GoalTask* task) {
        return stateOf(day, tab, task->id, task->index, items.bBuy) == SevenDayState::Waiting;
    });
}

bool getSevendayUpdateRedByDay(int day) {
    return anyUpTo(TABS_A_DAY, [&](int tab) { return getSevendayUpdateRedByTab(day, tab); });
}

bool getSevendayNeedRed() {
    const int today = getCreateDay();
    // Once the role is older than the event, the badge stays off even if rewards are left.
    return today <= open_server_activity_day_count() && anyUpTo(today, getSevendayUpdateRedByDay);
}
