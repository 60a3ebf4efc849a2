/*
 * Tells which activities run now and how long they last, by setting the event tables against the
 * player's calendar, the server day and the server time. No result is kept here, so each answer
 * holds for the moment of the call. Time left is measured by role days, server days or dates,
 * depending on the event, and the three must not be mixed.
 */
#include "player/events/open_activities.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/globals.h"
#include "base/lists.h"
#include "base/server_time.h"
#include "player/base.h"
#include "player/calendar.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/score_events.h"
#include "tables/activity/task_runs.h"

int getActivityOpenByType(int type) {
    const auto first = findFirst(qxdata::Base().getVecActivityIds().activity_list,
                                 [&](int id) { return activity_xml_common_data(id).type == type; });
    // Only the first activity of the type is tested: if it is over, the answer is 0 even when a
    // later one in the list has the same type.
    return first && getActivityRestTime(*first) > 0 ? *first : 0;
}

std::int64_t getActivityRestTime(int id) {
    const auto activity = get_activity_info(id);
    // An unknown id gives 0, which reads the same as an activity that has ended.
    return activity ? getCommonRestTime(activity->desc) : 0;
}

bool getActivityMessyTaskOpen(int id) { return checkCommonOpen(getActivityMessyTaskInfo(id)->desc); }

std::int64_t getMessyActivityRestTime(int id) {
    const auto run = getActivityMessyTaskInfo(id);
    return run ? getCommonRestTime(run->desc) : 0;
}

int getActivityMultiTaskOpen() { return playerCalendar().firstOpen(multiTaskRuns()); }
int getActivityRevelryOpen() { return playerCalendar().firstOpen(revelryRuns()); }

bool getInsuranceOpen(int kind) {
    constexpr std::array<int, 3> KINDS{insurance_type_diet, insurance_type_partner, insurance_type_surroundings};
    const auto hasStarted = [](int type) {
        // A row without a start day counts as started. With a start day of 3, the insurance opens
        // on server day 3 and stays open, as no end is checked.
        return g_open_sever_day() >= activity_xml_common_data(getActivityIDByType(type)).start_day.value_or(0);
    };
    // A kind outside the three, such as the default 0, asks whether at least one of them has
    // started.
    return contains(KINDS, kind) ? hasStarted(kind) : std::ranges::any_of(KINDS, hasStarted);
}

// The serial pay calls build on each other, from index to period, boxes, one box and its items.
// The running period is looked up again each time, so results fetched before and after a change of
// period do not belong together.
Record<SerialPayPeriod> get_serial_pay_now() { return serialPayPeriod(get_serial_pay_index()); }
int get_serial_pay_index() { return runningSerialPayIndex(playerCalendar()); }
const std::vector<SerialPayBox>& get_serial_pay_boxs() { return get_serial_pay_now()->reward; }
Record<SerialPayBox> get_serial_pay_box_data(int box) { return atPosition(get_serial_pay_boxs(), box); }
const ItemTriples& get_serial_pay_box_items(int box) { return get_serial_pay_box_data(box)->items; }

const ItemTriple& get_serial_pay_grand_prix_prop() {
    const SerialPayPeriod::Info& info = get_serial_pay_now()->info;
    // The grand prize lies in the box whose position is pay_day, at grand_prix_index among its
    // items. With 7 and 2 it is the second item of the seventh box.
    return *atPosition(get_serial_pay_box_items(info.pay_day), info.grand_prix_index);
}

int getEggActivityOpen() { return openGoldEggWindow(playerCalendar()); }

std::int64_t getGoldEggActivityRestTime(int window) {
    const ActivityWindow& days = *lookup(goldEggs().time, window);
    // The window must be a key of the table, such as the one getEggActivityOpen gives while an
    // event runs. Its days count from the player's role, and the end is passed before the start.
    return getRestTimeBetweenDays(days.end_day.value_or(0), days.start_day.value_or(0), TIME_TYPE_ROLE_DAY).left;
}

RestTime getFightPowerActivityRestTime() {
    const FightPowerEvent::Desc& desc = get_fight_power_rank_active_data().desc;
    return getRestTimeBetweenDays(desc.end_day, desc.begin_day, TIME_TYPE_SERVER_DAY);
}

OpenTopic checkTopicActivity() {
    // When no topic is open the position is 0, which finds no row, so the result has the type None
    // and an empty topic.
    const auto topic = atPosition(get_topic_activity_data(), playerCalendar().firstOpen(get_topic_activity_data()));
    return {topic ? topic->desc.type : TopicType::None, topic};
}

RestTime getTopicActivityRestTime(const FestivalTopic& topic) {
    return getRestTimeBetweenDates(topic.desc.end_date, topic.desc.start_date);
}

// Not held at 0: once the end has passed the result is negative, so test for a value above 0.
std::int64_t getIBusyRestTime() { return timeStampFromStdTime(busyLordEvent().info.end_time) - getServerTime(); }
CelebrationProgress getWishingCelebrationCurDay() { return celebrationProgress(playerCalendar()); }
