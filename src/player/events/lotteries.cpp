/*
 * Keeps the lucky-hammer event's pots and the wishing celebration's tasks and score, and works out
 * which of the celebration's badges are lit. AddData replaces the whole task list and updateData a
 * single task. Apart from the exchange badge, which is a stored switch, the badges are derived
 * from the tasks on each call.
 */
#include "player/events/lotteries.h"

#include "base/lists.h"
#include "base/server_time.h"

namespace {

// A state of its own, outside WishingCelebrationData and without that class's player scope.
struct ExchangeBadge {
    bool on = true;
};

// A task is known by type and id together, so the same id may occur under two types.
auto isTask(WishingTaskType type, int id) {
    return [=](const CelebrationTaskRecord& task) { return task.type == type && task.id == id; };
}

// Of the earlier days' welfare, only that for logging in can still be taken.
bool hasRewardWaiting(const CelebrationTaskRecord& task, int today) {
    // Only a task in state 1 has something to take.
    if (task.state != 1) return false;
    if (task.type != WishingTaskType::Welfare)
        return task.type == WishingTaskType::Wish || task.type == WishingTaskType::ScoreBox;
    // A welfare id is the day times 1000 plus a number within the day. On day 5, 5002 counts as
    // today's and 3001 as an earlier login reward, while 3002 is too late and 6001 too early.
    const int day = task.id / 1000;
    return day == today || (day < today && task.id % 1000 == 1);
}

}  // namespace

MagicPotData& qxdata::LuckMagicPot() { return state<MagicPotData>(); }
WishingCelebrationData& qxdata::WishingCelebration() { return state<WishingCelebrationData>(); }

int MagicPotData::getHitBtnState() const { return static_cast<int>(std::ranges::count(smashed_, true)); }

void WishingCelebrationData::AddData(std::int64_t totalScore, std::vector<CelebrationTaskRecord> tasks) {
    setTotalScore(totalScore);
    tasks_ = std::move(tasks);
}

void WishingCelebrationData::updateData(const CelebrationTaskRecord& task) {
    // Keeps one record for each type and id: a known task is replaced, a new one appended.
    replaceOrAppend(tasks_, task, isTask(task.type, task.id));
}

Found<const CelebrationTaskRecord> WishingCelebrationData::getTargetTask(WishingTaskType type, int id) const {
    return findFirst(tasks_, isTask(type, id));
}

void WishingCelebrationData::setTotalScore(std::int64_t score) {
    totalScore_ = score;
    helper::EventDispatcher().dispatchEvent<WishingScoreChanged>();
}

bool WishingCelebrationData::getDuiHuanRedPoint() const { return state<ExchangeBadge>().on; }
void WishingCelebrationData::setDuiHuanRedPoint(bool on) { state<ExchangeBadge>().on = on; }

bool WishingCelebrationData::getXuYuanTreeState() const {
    return std::ranges::any_of(tasks_, [](const CelebrationTaskRecord& task) {
        // A wish's target is a moment in server time, and the wish is ready from that moment on. A
        // target of 0 means that no time is set; without this check it would always look ready.
        return task.type == WishingTaskType::Wish && task.target > 0 && task.target <= getServerTime();
    });
}

bool WishingCelebrationData::getScoreBoxState() const {
    return std::ranges::any_of(tasks_, [](const CelebrationTaskRecord& task) {
        return task.type == WishingTaskType::ScoreBox && task.state == 1;
    });
}

bool WishingCelebrationData::checkRedPoint(int day) const {
    // Wishes can light the badge in two ways, by their time being reached or by being in state 1.
    // Only welfare tasks depend on the day passed in.
    return getDuiHuanRedPoint() || getXuYuanTreeState() ||
           std::ranges::any_of(tasks_,
                               [day](const CelebrationTaskRecord& task) { return hasRewardWaiting(task, day); });
}
