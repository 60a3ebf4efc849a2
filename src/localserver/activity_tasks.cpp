#include "protocol/activity_tasks.h"

#include <functional>

#include "base/bitmap.h"
#include "base/lists.h"
#include "localserver/activity_tasks.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/hero_growth.h"
#include "protocol/user_info.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/task_runs.h"
#include "tables/pay.h"

// The tasks of the bounty, the hero promotion and the carnival: the server counts them, and the carnival spends its
// score on gifts. A new group or period starts its tasks afresh.
namespace localserver {
namespace {

constexpr int MESSY_GROUP = HERO_PROMOTION_ID;
constexpr int COMPLETION_TYPE = 14;  // a bounty task that counts the group's other tasks done
constexpr int SPENDING_TYPE = 11;    // a task that counts the diamonds spent
constexpr int CARD_TASK = 6;         // a promotion task done by buying the monthly card of its rank
constexpr int STAR_TASK = 15;        // a promotion task that follows the stars of its hero

// The monthly cards by their deposit index, and the rank a promotion task names each by.
struct CardRank {
    int depositIndex;
    int rank;
};
constexpr std::array CARD_RANKS{CardRank{1, 3}, CardRank{9, 4}, CardRank{10, 5}};

struct TaskBook {
    static constexpr const char* savedAs = "activity_tasks";
    std::vector<ActivityTaskRow> tasks;
    int bountyGroup = 0;
    int revelryPeriod = 0;
    bool promotionStarted = false;
    RevelryState revelry;
    FIELDS(tasks, bountyGroup, revelryPeriod, promotionStarted, revelry)
};

ActivityTaskRow& taskOf(TaskBook& book, int type, int id) {
    const auto found = findFirst(
        book.tasks, [&](const ActivityTaskRow& row) { return row.m_iActivityType == type && row.m_iTaskID == id; });
    if (found) return *found;
    book.tasks.push_back({type, id, id, 0, 0});
    return book.tasks.back();
}

void dropTasks(TaskBook& book, int type) {
    std::erase_if(book.tasks, [type](const ActivityTaskRow& row) { return row.m_iActivityType == type; });
}

// A new group begins with its first tasks under way: the sample player has started on them.
void startTasks(TaskBook& book, int type, const TaskRun& run) {
    dropTasks(book, type);
    for (int id = 1; id <= std::ssize(run.task); ++id) {
        const CountedTask& task = run.task[id - 1];
        const std::int64_t progress = id <= 2 ? task.target_amount : id == 3 ? task.target_amount / 2 : 0;
        taskOf(book, type, id).m_iProgress = progress;
    }
}

void scoreRevelry(TaskBook& book, const TaskRun& period) {
    for (int id = 1; id <= std::ssize(period.task); ++id) {
        ActivityTaskRow& row = taskOf(book, ACTIVITY_REVELRY, id);
        // The score comes once, when the task is done; the state marks that it came.
        if (row.m_iState == 0 && row.m_iProgress >= period.task[id - 1].target_amount) {
            row.m_iState = 1;
            book.revelry.score += period.task[id - 1].bonus_score;
        }
    }
}

void countCompletions(TaskBook& book, const TaskRun& group) {
    for (int id = 1; id <= std::ssize(group.task); ++id) {
        if (group.task[id - 1].type != COMPLETION_TYPE) continue;
        int done = 0;
        for (int other = 1; other <= std::ssize(group.task); ++other) {
            const CountedTask& task = group.task[other - 1];
            if (other != id && task.type != COMPLETION_TYPE &&
                taskOf(book, ACTIVITY_MULTI_TASK, other).m_iProgress >= task.target_amount)
                ++done;
        }
        taskOf(book, ACTIVITY_MULTI_TASK, id).m_iProgress = done;
    }
}

// Brings the book to the groups open today.
TaskBook& openBook(Session& s) {
    TaskBook& book = s.data<TaskBook>();
    const RoleCalendar calendar = calendarOf(s);
    if (const int group = calendar.firstOpen(multiTaskRuns()); group != book.bountyGroup) {
        book.bountyGroup = group;
        dropTasks(book, ACTIVITY_MULTI_TASK);
        if (group) {
            startTasks(book, ACTIVITY_MULTI_TASK, *getActivityMultiTaskInfo(group));
            countCompletions(book, *getActivityMultiTaskInfo(group));
        }
    }
    if (const int period = calendar.firstOpen(revelryRuns()); period != book.revelryPeriod) {
        book.revelryPeriod = period;
        dropTasks(book, ACTIVITY_REVELRY);
        book.revelry = {};
        if (period) {
            const TaskRun& run = *getActivityRevelryInfo(period);
            startTasks(book, ACTIVITY_REVELRY, run);
            book.revelry.statuses.assign(run.gifts.size(), "");
            scoreRevelry(book, run);
        }
    }
    const auto promotion = getActivityMessyTaskInfo(MESSY_GROUP);
    if (promotion && !book.promotionStarted && calendar.isOpen(promotion->desc)) {
        book.promotionStarted = true;
        taskOf(book, ACTIVITY_HERO_PROMOTION, 1).m_iProgress = promotion->task.front().target_amount;
        for (int id = 2; id <= std::ssize(promotion->task); ++id) taskOf(book, ACTIVITY_HERO_PROMOTION, id);
    }
    return book;
}

void pushEverything(Session& s) {
    TaskBook& book = openBook(s);
    s.push<NotifyAllActivityTask>({book.tasks});
    s.push<NotifyActivityRevelry>({book.revelry});
}

// Adds the amount to every task of the open bounty and carnival that counts it, and tells the player.
void countTasks(Session& s, const std::function<bool(const CountedTask&)>& counts, std::int64_t amount) {
    TaskBook& book = openBook(s);
    const auto count = [&](int type, const TaskRun& run) {
        for (int id = 1; id <= std::ssize(run.task); ++id) {
            if (!counts(run.task[id - 1])) continue;
            ActivityTaskRow& row = taskOf(book, type, id);
            row.m_iProgress += amount;
            s.push<NotifyUpdateActivityTask>({row});
        }
    };
    if (book.bountyGroup) {
        const TaskRun& group = *getActivityMultiTaskInfo(book.bountyGroup);
        count(ACTIVITY_MULTI_TASK, group);
        countCompletions(book, group);
        for (int id = 1; id <= std::ssize(group.task); ++id) {
            if (group.task[id - 1].type == COMPLETION_TYPE)
                s.push<NotifyUpdateActivityTask>({taskOf(book, ACTIVITY_MULTI_TASK, id)});
        }
    }
    if (book.revelryPeriod) {
        count(ACTIVITY_REVELRY, *getActivityRevelryInfo(book.revelryPeriod));
        scoreRevelry(book, *getActivityRevelryInfo(book.revelryPeriod));
        s.push<NotifyActivityRevelry>({book.revelry});
    }
}

void countTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    if (product) countTasks(s, &CountedTask::countsPayment, product->price);
}

// Sets each open promotion task of a kind and target to the progress `to` gives it, and sends the rows changed.
template <class Progress>
void countPromotion(Session& s, int type, int target, Progress to) {
    TaskBook& book = openBook(s);
    const auto promotion = getActivityMessyTaskInfo(MESSY_GROUP);
    if (!promotion || !book.promotionStarted || !calendarOf(s).isOpen(promotion->desc)) return;
    for (int id = 1; id <= std::ssize(promotion->task); ++id) {
        const CountedTask& task = promotion->task[id - 1];
        if (task.type != type || task.target != target) continue;
        ActivityTaskRow& row = taskOf(book, ACTIVITY_HERO_PROMOTION, id);
        row.m_iProgress = to(row.m_iProgress);
        s.push<NotifyUpdateActivityTask>({row});
    }
}

void countCardBought(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto card = findFirst(CARD_RANKS, [&](CardRank card) { return card.depositIndex == request.depositIndex; });
    if (card) countPromotion(s, CARD_TASK, card->rank, [](std::int64_t bought) { return bought + 1; });
}

void countStars(Session& s, const UpgradeCardStar&, UpgradeCardStar::Reply& reply) {
    countPromotion(s, STAR_TASK, reply.cardId, [&](std::int64_t) { return std::int64_t{reply.star}; });
}

ItemTriples claimTask(Session& s, int type, const TaskRun& run, int id) {
    TaskBook& book = s.data<TaskBook>();
    require(id >= 1 && id <= std::ssize(run.task), PARAMETER_ERROR);
    ActivityTaskRow& row = taskOf(book, type, id);
    require(row.m_iState != 1, PARAMETER_ERROR);
    require(row.m_iProgress >= run.task[id - 1].target_amount, CONDITION_NOT_MET);
    row.m_iState = 1;
    const ItemTriples rewards = run.task[id - 1].rewards;
    s.grant(rewards);
    s.push<NotifyUpdateActivityTask>({row});
    return rewards;
}

AwardActivityMultiTask::Reply awardBounty(Session& s, const AwardActivityMultiTask& request) {
    const TaskBook& book = openBook(s);
    require(book.bountyGroup != 0, ACTIVITY_NOT_OPEN);
    return {{}, claimTask(s, ACTIVITY_MULTI_TASK, *getActivityMultiTaskInfo(book.bountyGroup), request.taskId)};
}

// The promotion's reward is its first item; the page adds it itself.
void awardPromotion(Session& s, const GetActivityTaskAward& request) {
    openBook(s);
    const auto group = getActivityMessyTaskInfo(request.groupId);
    require(request.activityType == ACTIVITY_HERO_PROMOTION && group && calendarOf(s).isOpen(group->desc),
            ACTIVITY_NOT_OPEN);
    require(request.taskId >= 1 && request.taskId <= std::ssize(group->task), PARAMETER_ERROR);
    ActivityTaskRow& row = taskOf(s.data<TaskBook>(), ACTIVITY_HERO_PROMOTION, request.taskId);
    require(row.m_iState != 1, PARAMETER_ERROR);
    require(row.m_iProgress >= group->task[request.taskId - 1].target_amount, CONDITION_NOT_MET);
    row.m_iState = 1;
    if (!group->task[request.taskId - 1].rewards.empty()) s.grant(group->task[request.taskId - 1].rewards.front());
    s.push<NotifyUpdateActivityTask>({row});
}

bool isBought(const RevelryState& state, int series, int gift) {
    return series >= 1 && series <= std::ssize(state.statuses) && isBitSet(state.statuses[series - 1], gift);
}

BuyActivityRevelry::Reply buyGift(Session& s, const BuyActivityRevelry& request) {
    TaskBook& book = openBook(s);
    require(book.revelryPeriod != 0, ACTIVITY_NOT_OPEN);
    const TaskRun& period = *getActivityRevelryInfo(book.revelryPeriod);
    const auto series = atPosition(period.gifts, request.series);
    const auto gift = series ? atPosition(*series, request.gift) : nullptr;
    require(gift && !isBought(book.revelry, request.series, request.gift), PARAMETER_ERROR);
    if (gift->is_final) {
        for (int other = 1; other <= std::ssize(*series); ++other) {
            require((*series)[other - 1].is_final || isBought(book.revelry, request.series, other), CONDITION_NOT_MET);
        }
    } else {
        require(book.revelry.score >= gift->cost_score, CONDITION_NOT_MET);
        book.revelry.score -= gift->cost_score;
    }
    book.revelry.statuses.resize(period.gifts.size());
    setBitMapStatusByIndex(book.revelry.statuses[request.series - 1], request.gift);
    s.grant(gift->item);
    s.push<NotifyActivityRevelry>({book.revelry});
    return {{}, {}, {gift->item}};
}

// The sample veteran has spent most of his carnival score: the first series whole, its final gift too, and a gift of
// each of the next two series, which leaves a gift of the second within his score.
void spendVeteransCarnivalScore(Session& s) {
    TaskBook& book = openBook(s);
    if (!book.revelryPeriod) return;
    const TaskRun& period = *getActivityRevelryInfo(book.revelryPeriod);
    const auto take = [&](int series, int gift) {
        const auto row = atPosition(period.gifts, series);
        if (!row || gift > std::ssize(*row) || isBought(book.revelry, series, gift)) return;
        const RevelryGift& bought = (*row)[gift - 1];
        if (!bought.is_final && book.revelry.score < bought.cost_score) return;
        if (!bought.is_final) book.revelry.score -= bought.cost_score;
        book.revelry.statuses.resize(period.gifts.size());
        setBitMapStatusByIndex(book.revelry.statuses[series - 1], gift);
    };
    if (period.gifts.empty()) return;
    for (int gift = 2; gift <= std::ssize(period.gifts.front()); ++gift) take(1, gift);
    take(1, 1);
    take(2, 2);
    take(3, 2);
}

// He has claimed the bounty's tasks that he has done.
void claimVeteransBounty(Session& s) {
    TaskBook& book = openBook(s);
    if (!book.bountyGroup) return;
    const TaskRun& group = *getActivityMultiTaskInfo(book.bountyGroup);
    for (int id = 1; id <= std::ssize(group.task); ++id) {
        ActivityTaskRow& row = taskOf(book, ACTIVITY_MULTI_TASK, id);
        if (row.m_iProgress >= group.task[id - 1].target_amount) row.m_iState = 1;
    }
}

}  // namespace

void countActivityTaskDeed(Session& s, int jump, std::int64_t amount) {
    if (jump > 0 && amount > 0)
        countTasks(
            s, [jump](const CountedTask& task) { return task.jump_id == jump && !task.countsPayment(); }, amount);
}

void countActivityTaskSpending(Session& s, std::int64_t diamonds) {
    if (diamonds > 0)
        countTasks(
            s, [](const CountedTask& task) { return task.type == SPENDING_TYPE; }, diamonds);
}

void addActivityTaskAnswers(Server& server) {
    // After the login's own blocks, so that the stores it fills are not made afresh over them.
    server.after(GET_USER_INFO, [](Session& s) { s.later(0.2, pushEverything); });
    server.onPlainVeteran(spendVeteransCarnivalScore);
    server.onPlainVeteran(claimVeteransBounty);
    server.after<YueNanDeposit>(countTopUp);
    server.after<YueNanDeposit>(countCardBought);
    server.after<UpgradeCardStar>(countStars);
    server.on<AwardActivityMultiTask>(awardBounty);
    server.on<GetActivityTaskAward>(awardPromotion);
    server.on<BuyActivityRevelry>(buyGift);
}

}  // namespace localserver
