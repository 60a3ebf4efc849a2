/*
 * Gathers the tasks, exchanges and stages of the festival activities now open, and decides whether
 * the topic shows a red mark. initData builds the lists and subscribes to the purchase events. A
 * purchase then fetches the record of the matching task's activity again and announces the
 * refresh. The lists hold pointers into the tables, so the table data must outlive them.
 */
#include "player/models/topic_model.h"

#include <algorithm>

#include "base/events.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/events/activity_tiers.h"
#include "player/events/open_activities.h"
#include "player/models/gold_tree_model.h"
#include "player/models/market_models.h"
#include "protocol/activity.h"
#include "tables/stage_ids.h"

namespace {

// The end date is passed first, then the start.
bool isOpen(const GoalListDesc& desc) { return getRestTimeBetweenDates(desc.end_date, desc.start_date).isInside(); }

std::vector<const StageRecord*> stagesOf(int chapterId) {
    // The chapter must exist, as the lookup's result is dereferenced unchecked.
    std::vector<const StageRecord*> stages;
    for (const auto& [id, stage] : *getLevelsByChapter(chapterId)) stages.push_back(&stage);
    return stages;
}

}  // namespace

void TopicState::initData() {
    listTasks();
    listExchanges();
    mLevelData = {.campaign = stagesOf(FESTIVAL_CAMPAIGN_CHAPTER), .daily = stagesOf(FESTIVAL_DAILY_CHAPTER)};

    // Drops the listeners of an earlier call; without this, a second initData would make each
    // purchase refresh twice.
    helper::EventDispatcher().removeEventListenersByOwner(this);
    refreshOn<BuyGoldOnce>(TASK_GOLD_TYPE);
    refreshOn<BuyEnegyOnce>(TASK_TILI_TYPE);
    refreshOn<BuyBlackOnce>(TASK_BLACK_TYPE);
}

template <helper::GameEvent E>
void TopicState::refreshOn(GoalType type) {
    helper::EventDispatcher().addEventListener<E>(this, [this, type] { refreshTaskOfType(type); });
}

void TopicState::onNiticePay() { helper::EventDispatcher().dispatchEvent<TopicPaymentNoticed>(); }

std::optional<int> TopicState::_findIdByType(int type) const {
    // Takes the first match in the sorted list, so among tasks of one type the highest order wins.
    const auto task = findFirst(mTaskData, [type](const GoalTask* row) { return row->type == type; });
    return task ? std::optional((*task)->id) : std::nullopt;
}

bool TopicState::_isIdInTask(int activityId) const {
    return std::ranges::find(mTaskData, activityId, &GoalTask::id) != mTaskData.end();
}

void TopicState::listTasks() {
    mTaskData.clear();
    for (const auto& [id, activity] : get_theme_activity_task()) {
        if (!isOpen(activity.desc)) continue;
        for (const GoalTask& task : activity.data) mTaskData.push_back(&task);
    }
    // Higher order comes first, and the stable sort keeps tasks of equal order as the table lists
    // them.
    std::ranges::stable_sort(mTaskData, std::greater(), &GoalTask::order);
}

void TopicState::listExchanges() {
    mExchangeData.clear();
    // Cleared because the loop keeps the first open activity it finds; an old id would otherwise
    // survive after its activity closed.
    mLevelProgressID.reset();
    for (const auto& [id, activity] : get_theme_activity_exchange()) {
        if (!isOpen(activity.desc)) continue;
        if (activity.desc.type == LEVEL_PROGRESS_TYPE && !mLevelProgressID) mLevelProgressID = id;
        if (activity.desc.type != EXCHANGE_TYPE) continue;
        for (const ThemeExchange& offer : activity.data) mExchangeData.push_back(&offer);
    }
}

void TopicState::refreshTaskOfType(int type) const {
    const auto activityId = _findIdByType(type);
    // With no open task of this type there is nothing to fetch, and no event is raised.
    if (!activityId) return;
    qxdata::Base().fetchActivityRecord(
        *activityId, [](const ActivityRow&) { helper::EventDispatcher().dispatchEvent<TopicTaskRefreshed>(); });
}

bool getTaskHasRed() {
    return std::ranges::any_of(TopicModel().getTaskData(), [](const GoalTask* task) {
        // A task counts when its goal is reached but its reward is not yet taken.
        return getActivityReach(task->id, task->index) && !getActivityGet(task->id, task->index);
    });
}

bool getTopicHasRed() {
    // A topic never visited shows the mark at once, before level or tasks are looked at.
    if (!qxdata::Base().checkSystemVisited("TopicActivity")) return true;
    const auto topic = checkTopicActivity().topic;
    if (!topic || topic->desc.level_limit == 0) return false;
    // The limit itself is enough: with a limit of 30, level 29 shows no mark, while at level 30
    // the tasks decide.
    return qxdata::Base().getLevel() >= topic->desc.level_limit && getTaskHasRed();
}
