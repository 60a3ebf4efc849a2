/*
 * Looks up and patches the event lists. A single row replaces the one with the same key or is
 * added, and an unknown series or red bag reads as 0 or false. The theme reminder combines the
 * task states with the player's level.
 */
#include "player/base/event_fields.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/lists.h"
#include "player/base.h"
#include "player/events/open_activities.h"

namespace {

// Captures by value, so the predicate does not depend on the caller's parameters. Both numbers
// have to match.
auto isTask(int activityType, int taskId) {
    return
        [=](const ActivityTaskRow& task) { return task.m_iActivityType == activityType && task.m_iTaskID == taskId; };
}

}  // namespace

int EventFields::getActivityRevelryStatusByIndex(int series, int index) const {
    const auto bits = lookup(m_aActivityRevelryStatus, series);
    return bits ? getBitMapStatusByIndex(*bits, index) : 0;
}

void EventFields::setActivityTasksDataSingle(const ActivityTaskRow& row) {
    replaceOrAppend(m_aActivityTasksData, row, isTask(row.m_iActivityType, row.m_iTaskID));
}

Found<ActivityTaskRow> EventFields::getActivityTasksDataByID(int activityType, int taskId) {
    return findFirst(m_aActivityTasksData, isTask(activityType, taskId));
}

void EventFields::setSerialPayGetReward(int box) { *atPosition(m_aSerialPayStatus, box) = ClaimState::Taken; }

bool EventFields::getRedBagHasGet(std::int64_t id) const {
    const auto taken = lookup(m_aRedBagList, id);
    // The bag must be known and its stored flag true.
    return taken && *taken;
}

void EventFields::setFashionInfoSingle(const OwnedFashion& row) {
    replaceOrAppend(m_aFashionInfo, row, [&](const OwnedFashion& owned) { return owned.id == row.id; });
}

bool EventFields::getResuseActivityRed() const {
    const ThemeChargeTasks& tasks = m_reuseActivityData;
    // Without login tasks the answer is no, whatever the recharge list holds.
    if (tasks.login.empty()) return false;
    const auto topic = checkTopicActivity().topic;
    // With no topic there is no level limit to meet; a player exactly at the limit passes.
    if (topic && qxdata::Base().getLevel() < topic->desc.level_limit) return false;
    const auto isWaiting = [](const ReuseActivityRow& task) { return task.state == ClaimState::Waiting; };
    return std::ranges::any_of(tasks.login, isWaiting) || std::ranges::any_of(tasks.recharge, isWaiting);
}
