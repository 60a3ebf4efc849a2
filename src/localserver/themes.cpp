#include "localserver/themes.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/lists.h"
#include "localserver/activity_records.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "protocol/fight.h"
#include "tables/activity/themes.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"

namespace localserver {
namespace {

constexpr int SAMPLE_STAGES_CLEARED = 5;  // the three of the gourds, then two of the campaign's own

Record<GoalList> taskList(int activityId) { return lookup(get_theme_activity_task(), activityId); }
Record<ThemeExchangeList> exchangeList(int activityId) { return lookup(get_theme_activity_exchange(), activityId); }

void markReached(ActivityRow& row, const GoalList& list) {
    for (const GoalTask& task : list.data) {
        if (row.progress >= task.goal().value_or(0)) setTier(row.complete, task.index);
    }
}

std::optional<int> levelProgressActivity() {
    for (const auto& [id, list] : get_theme_activity_exchange()) {
        if (list.desc.type == LEVEL_PROGRESS_TYPE) return id;
    }
    return std::nullopt;
}

ReceiveActiveBonus::Reply takeTier(Session& s, int activityId, const GoalList& list, int tier) {
    const auto task = findFirst(list.data, [tier](const GoalTask& row) { return row.index == tier; });
    ActivityRow& row = s.data<ActivityBook>().row(activityId);
    require(task && isTierSet(row.complete, tier), CONDITION_NOT_MET);
    require(!isTierSet(row.taken, tier), REWARD_ALREADY_TAKEN);
    setTier(row.taken, tier);
    row.lastAwardTime = s.now();
    s.grant(task->rewards);
    return {row.id, row.lastAwardTime, row.taken, row.complete, task->rewards};
}

ReceiveActiveBonus::Reply exchange(Session& s, int activityId, const ThemeExchangeList& list, int position) {
    const auto offer = atPosition(list.data, position);
    require(static_cast<bool>(offer), PARAMETER_ERROR);
    ActivityRow& row = s.data<ActivityBook>().row(activityId);
    require(row.progress < offer->times, CONDITION_NOT_MET);
    require(s.role().vipLevel >= offer->vip_level, NOT_ENOUGH_VIP_LEVEL);
    s.pay(offer->costs);
    ++row.progress;
    row.lastAwardTime = s.now();
    s.grant(offer->goods);
    return {row.id, row.lastAwardTime, row.taken, row.complete, {offer->goods}};
}

constexpr int VETERAN_WAITING = 2;  // task lists whose last tier is reached too, and waits to be claimed

// The row of a task list whose progress has reached its tier at a position, from 1, and every tier below it.
void reachTier(ActivityRow& row, const GoalList& list, int position) {
    const auto task = atPosition(list.data, std::clamp<int>(position, 1, static_cast<int>(std::ssize(list.data))));
    row.progress = task ? task->goal().value_or(0) : 0;
    markReached(row, list);
}

// The sample veteran has claimed every tier of each task list but its last, and in two lists the last waits too; the
// first offer was exchanged once, and each can be paid for once.
void startVeteran(Session& s) {
    ActivityBook& book = s.data<ActivityBook>();
    int waiting = 0;
    for (const auto& [id, list] : get_theme_activity_task()) {
        ActivityRow& row = book.row(id);
        const int tiers = static_cast<int>(std::ssize(list.data));
        reachTier(row, list, tiers - 1);
        takeReachedTiers(row);
        if (tiers > 1 && waiting < VETERAN_WAITING) {
            reachTier(row, list, tiers);
            ++waiting;
        }
    }
    for (const auto& [id, list] : get_theme_activity_exchange()) {
        book.row(id).progress = 0;
        for (const ThemeExchange& offer : list.data) s.grant(offer.costs);
    }
    if (const auto first = get_theme_activity_exchange().begin(); first != get_theme_activity_exchange().end())
        book.row(first->first).progress = 1;
    const auto& campaign = *getLevelsByChapter(FESTIVAL_CAMPAIGN_CHAPTER);
    if (const auto progress = levelProgressActivity(); progress && std::ssize(campaign) >= SAMPLE_STAGES_CLEARED) {
        for (auto stage = campaign.begin(); stage != std::next(campaign.begin(), SAMPLE_STAGES_CLEARED); ++stage)
            s.data<StageProgress>().passed.try_emplace(stage->first,
                                                       StageRow{.m_cRestTimes = stage->second.enter_times});
        book.row(*progress).progress = std::next(campaign.begin(), SAMPLE_STAGES_CLEARED - 1)->first;
    }
}

// The tests' player has taken only the first tier of every task list, and the second waits in each.
void stockVeteran(Session& s) {
    for (const auto& [id, list] : get_theme_activity_task()) {
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.complete.clear();
        reachTier(row, list, 2);
        takeOnlyTheFirstTier(row);
    }
}

// A won campaign stage moves the chain on, and counts for the tasks of the festival's stages.
void countThemeStage(Session& s, const StageResult& result) {
    ActivityBook& book = s.data<ActivityBook>();
    const auto progress = levelProgressActivity();
    if (progress && getLevelsByChapter(FESTIVAL_CAMPAIGN_CHAPTER)->contains(result.levelId)) {
        ActivityRow& row = book.row(*progress);
        row.progress = std::max<std::int64_t>(row.progress, result.levelId);
    }
    for (const auto& [id, list] : get_theme_activity_task()) {
        if (list.desc.type != GOAL_THEME_STAGE_RUNS) continue;
        ActivityRow& row = book.row(id);
        ++row.progress;
        markReached(row, list);
    }
}

}  // namespace

bool isThemeActivity(int activityId) { return taskList(activityId) || exchangeList(activityId); }

ReceiveActiveBonus::Reply claimTheme(Session& s, const ReceiveActiveBonus& request) {
    if (const auto list = taskList(request.activityId)) return takeTier(s, request.activityId, *list, request.order);
    const auto list = exchangeList(request.activityId);
    require(list && list->desc.type == EXCHANGE_TYPE, PARAMETER_ERROR);
    return exchange(s, request.activityId, *list, request.order);
}

void addThemeAnswers(Server& server) {
    server.onVeteran(startVeteran);
    server.onStocked(stockVeteran);
    server.after<StageResult>(GET_FIGHT_THEME_LEVEL_BONUS, [](Session& s, const StageResult& result,
                                                              StageResult::Reply&) { countThemeStage(s, result); });
}

}  // namespace localserver
