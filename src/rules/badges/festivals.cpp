/*
 * Decides the badges of four festival events: the server merge, the busy lord, the score levels
 * and the gourds. For each, one function joins smaller checks with a logical or, and a screen can
 * also ask for a single check. The checks compare event tables with the player's stored progress
 * and hold no state of their own. Merge checks depend on `getMergetActivityStatus` for the running
 * series, and most gourd checks on the current event's id; without these they stay off.
 */
#include "rules/badges/festivals.h"

#include "base/lists.h"
#include "player/calendar.h"
#include "player/events/festivals.h"
#include "rules/badges/checks.h"
#include "rules/seen_marks.h"
#include "tables/activity/festival_events.h"
#include "tables/activity/score_events.h"
#include "tables/activity/server_age.h"
#include "tables/heroes.h"

namespace {

constexpr int MERGE_PAY_TOTAL_ROW = 2001;
constexpr int GOURD_EVENT_LEVEL = 30;
constexpr int GOURD_REWARD_WAITING = 1;

// The test gets a row of that page of the running series, and the row's id.
template <class Test>
bool anyMergeRow(MergePageType type, Test passes) {
    // With no series running the status is 0, which is no position, so the result is false. The
    // same holds for a series that lacks the page.
    const auto series = atPosition(mergeSeries(), getMergetActivityStatus());
    const auto page = series ? atPosition(series->pages, static_cast<int>(type)) : nullptr;
    return page && std::ranges::any_of(page->rows, [&](const auto& row) { return passes(row.second, row.first); });
}

// The hours before the first refresh belong to the period that the last one began.
std::ptrdiff_t storehousePeriodOf(Timestamp time) {
    const std::vector<int>& hours = busyLordEvent().data.desc.refreshHours;
    // With hours 9, 12 and 18, 10 o'clock has passed one and gives period 1, and 13 o'clock gives
    // 2. At 20 o'clock three have passed, which wraps to 0, the same as at 8. The hours must be in
    // rising order for the search, and at least one is needed for the modulo.
    const auto passed = std::ranges::upper_bound(hours, timestampToServerDateTime(time).hour) - hours.begin();
    return floorModulo(passed, std::ssize(hours));
}

bool suits(const HeroInfo& hero, BusyHeroNeed need) {
    switch (need) {
        case BusyHeroNeed::Any: return true;
        case BusyHeroNeed::Attack: return hero.getType() == HERO_KIND_ATTACK;
        case BusyHeroNeed::Defence: return hero.getType() == HERO_KIND_DEFENCE;
        case BusyHeroNeed::Support: return hero.getType() == HERO_KIND_SUPPORT;
        case BusyHeroNeed::Male: return hero.getSexual() == HERO_MALE;
        case BusyHeroNeed::Female: return hero.getSexual() == HERO_FEMALE;
    }
    // Reached by a value outside the listed needs, which suits no hero.
    return false;
}

// An id of 0 stands for no event, and callers must test the result for null.
Record<GourdEvent> runningGourdEvent() {
    const int id = qxdata::GourdData().getActivityID();
    return id == 0 ? nullptr : getGourdLinakgeInfo(id);
}

bool hasRewardWaiting(const GourdTaskChain& chain, int gourd) {
    // Day 1 opens at the event's base time itself, and day 3 two full days later.
    const Timestamp opens = qxdata::GourdData().getTimeInfo() + (chain.config.openday - 1) * SECONDS_PER_DAY;
    const auto progress = qxdata::GourdData().getTaskInfoById(gourd);
    // A gourd without progress, or whose current task is 0, has no task to look at and so no
    // reward waiting.
    const auto task = progress ? atPosition(progress->m_iTaskInfo, progress->m_iCurrentTaskID) : nullptr;
    return getServerTime() >= opens && task && task->m_iState == GOURD_REWARD_WAITING;
}

}  // namespace

int getMergetActivityStatus() {
    // Merges beyond the last series reuse it: with 3 series, a fifth merge gives 3. A count of 0
    // finds no series and returns 0.
    const int number = std::min<int>(qxdata::Base().getMergeCount(), std::ssize(mergeSeries()));
    const auto series = atPosition(mergeSeries(), number);
    return qxdata::Base().getMergeTime() != 0 && series && playerCalendar().inDays(series->info).isInside() ? number
                                                                                                            : 0;
}

bool checkMergeRed() {
    return checkMergeRewardRed() || checkMergePayRed() || checkMergeSwapRed() || checkMergeGiftRed() ||
           checkMergeFight();
}

// A row needs its own progress at the target and nothing taken yet; a row without a record is
// passed over.
bool checkMergeRewardRed() {
    return anyMergeRow(MergePageType::Welfare, [](const MergeRow& row, int id) {
        const auto task = qxdata::Merge().getMergeDataByID(id);
        return task && task->progress >= row.target_amount && task->taken == 0;
    });
}

bool checkMergePayRed() {
    // The pay rows share one progress, that of the total row, while the taken mark is read from
    // each row's own record. Without the total row nothing lights.
    const auto paid = qxdata::Merge().getMergeDataByID(MERGE_PAY_TOTAL_ROW);
    return paid && anyMergeRow(MergePageType::Pay, [&](const MergeRow& row, int id) {
               const auto task = qxdata::Merge().getMergeDataByID(id);
               return task && paid->progress >= row.target_amount && task->taken == 0;
           });
}

bool checkMergeSwapRed() { return isUnvisited("MergeSwap"); }
bool checkMergeGiftRed() { return isUnvisited("MergeGift"); }

// Two conditions meet here: fights are left for the day, and the player's VIP level suffices for
// at least one row of the fight page.
bool checkMergeFight() {
    const auto series = atPosition(mergeSeries(), getMergetActivityStatus());
    return series && qxdata::Base().getMergeFightCount() < series->info.daily_level_count &&
           anyMergeRow(MergePageType::Fight,
                       [](const MergeRow& row, int) { return qxdata::Base().getVipLevel() >= row.need_vip; });
}

bool checkIBusyRed() { return checkIBusyHuoyue() || checkIBusyRewardStatus() || checkIBusyShopRefresh(); }

// One pool whose threshold is reached is enough; equality counts.
bool checkIBusyHuoyue() {
    return std::ranges::any_of(busyLordEvent().pinzhi_pool,
                               [](const auto& pool) { return qxdata::IBusy().getBaseHuoyue() >= pool.second.huoyue; });
}

// The last row below the residence level decides: a lower row still waiting does not show.
bool checkIBusyRewardStatus() {
    bool waiting = false;
    for (const BusyLevelReward& reward : busyLordEvent().level_reward) {
        // The level must be passed, not just reached: at residence level 5 the reward of level 5
        // is still ignored. With rewards at 2 and 4, the state of 4 is what remains.
        if (reward.level < qxdata::IBusy().getBaseLevel()) waiting = !qxdata::IBusy().isLevelRewardTaken(reward.level);
    }
    return waiting;
}

bool checkIBusyShopRefresh() {
    // Periods carry no date, so 10 o'clock yesterday and 10 o'clock today look alike. The test for
    // a first entry today covers that case, and the comparison finds a refresh within the day.
    return isNotEnteredToday("ibusy_shop_show_time") ||
           storehousePeriodOf(checkActivityNew("ibusy_shop")) != storehousePeriodOf(getServerTime());
}

// Filters a list of its own, so the player's list is not changed. The entries are pointers to the
// heroes, not copies.
HeroList getObjHeros(BusyHeroNeed need) {
    HeroList heroes = qxdata::Heros().getAllRealHeroList();
    std::erase_if(heroes, [&](const HeroInfo* hero) { return !suits(*hero, need); });
    return heroes;
}

bool checkScoreLevelRed() {
    return checkDailyScoreTodayRed() || checkDailychallengeTodayRed() || checkScorelevelRewardRed();
}
bool checkDailyScoreTodayRed() { return isNotEnteredToday("enter_score_time"); }
bool checkDailychallengeTodayRed() { return isNotEnteredToday("enter_challenge_time"); }

// The highest reward that the score reaches decides: a lower one still waiting does not show.
bool checkScorelevelRewardRed() {
    const ScoreLevelData& event = qxdata::ScoreLevel();
    bool waiting = false;
    for (const ScoreLevelReward& reward : getScoreLevelRewardInfo()) {
        // Later rows overwrite earlier ones, so the highest target wins only while the table rises
        // by target. With targets 100 and 200, a score of 150 leaves the state of the first.
        if (event.getMyScore() >= reward.target) waiting = !contains(event.getRewardTable(), reward.reward_id);
    }
    return waiting;
}

// Needs both the level, 30 or more, and an event id from the server data.
bool checkhuluIsOpen() {
    return qxdata::Base().getLevel() >= GOURD_EVENT_LEVEL && qxdata::GourdData().getActivityID() != 0;
}
bool checkHuluRed() { return checkTaskRewardRed() || checkBoxRewardRed() || checkgetHuluRed(); }

bool checkTaskRewardRed() {
    const auto event = runningGourdEvent();
    // The chain's position in the table, from 1, is also the gourd number under which its progress
    // is looked up.
    return event && anyRow(event->tasks_info, hasRewardWaiting);
}

bool checkBoxRewardRed() {
    const auto event = runningGourdEvent();
    const GourdScoreBox& standing = qxdata::GourdData().getScoreBoxInfo();
    return event && anyRow(event->scorebox, [&](const GourdEvent::Box& box, int number) {
               // The stored number acts as the last box taken: at 2, boxes 1 and 2 are skipped and
               // box 3 lights once the score reaches it.
               return number > standing.getRewardNum && standing.scoreNum >= box.score;
           });
}

bool checkgetHuluRed() {
    const std::vector<GourdChainState>& chains = qxdata::GourdData().getTaskInfo();
    // The emptiness test is needed because `all_of` is true for an empty list, which would light
    // the badge before there are chains. After that, no chain may have a current task left.
    return !chains.empty() && !qxdata::GourdData().getGettedInfo() &&
           std::ranges::all_of(chains, [](const GourdChainState& chain) { return chain.m_iCurrentTaskID == 0; });
}

// Stands apart from `checkHuluRed`, which does not include it.
bool checkEnterFightTodayRed() { return isNotEnteredToday("enter_gourd_challenge_time"); }
