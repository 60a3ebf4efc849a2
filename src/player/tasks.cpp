/*
 * Holds the task records and derives from them what is shown, claimable and counted. Records are
 * built from the tables in their starting state, then the server's answers overwrite step and
 * progress. All other states follow from these two numbers and the tables, so nothing else has to
 * be kept in step. The list and the badge counts read the records afresh on each call.
 */
#include "player/tasks.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/game_constants.h"
#include "base/lists.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/pay_state.h"
#include "player/stage.h"
#include "tables/tasks.h"

namespace {

constexpr int DAILY_PAY_TASK = 9;
// The three monthly card tasks stand in for one another: getIsShow lists the one that fits the
// player's present card.
constexpr int ORDINARY_CARD_TASK = 20;
constexpr int SILVER_CARD_TASK = 31;
constexpr int GOLD_CARD_TASK = 32;

// Not for daily tasks: any type other than Main is looked up among the achievements.
const TaskLineSteps& stepsOf(const TaskRecord& task) {
    return *(task.type == TaskType::Main ? main_line_quest_xml_data(task.id) : achievement_quest_xml_data(task.id));
}

bool isDaily(const TaskRecord& task) { return task.type == TaskType::Daily; }

// Ended daily tasks stay on offer, while ended tasks of the other types drop out.
bool isOnOffer(const TaskRecord& task) {
    return qxdata::Base().getLevel() >= task.getLevelLimit() &&
           qxdata::Stage().getInitIndex().levelId >= task.getStageLimit() && (isDaily(task) || !task.isEndState());
}

int taskOfMonthlyCard() {
    switch (getMonthlyCardLevel()) {
        case monthly_card_silver: return SILVER_CARD_TASK;
        case monthly_card_gold: return GOLD_CARD_TASK;
        default: return ORDINARY_CARD_TASK;
    }
}

bool getIsShow(const TaskRecord& task) {
    if (isDaily(task) && contains(std::array{ORDINARY_CARD_TASK, SILVER_CARD_TASK, GOLD_CARD_TASK}, task.id))
        return task.id == taskOfMonthlyCard() || task.isFinishState();
    return isOnOffer(task);
}

// The task DAILY_PAY_TASK counts as a paying one while a first deposit bonus is present, whatever
// its kind in the table.
bool needsPayment(const TaskRecord& task) {
    if (!isDaily(task)) return false;
    return daily_quest_xml_data(task.id)->type == TaskKind::Pay ||
           (task.id == DAILY_PAY_TASK && qxdata::Base().getFirstDepositBonus() > 0);
}

template <class Test>
int countOnOffer(TaskType type, Test matches) {
    return static_cast<int>(std::ranges::count_if(TaskModel().getAllData(type), [&](const auto& entry) {
        return isOnOffer(entry.second) && matches(entry.second);
    }));
}

}  // namespace

// Each table step takes two numbers, one in progress and one claimable, and the number after the
// last pair means ended. Three steps run 1 to 6, and 7 is the end.
int TaskRecord::getMaxStep() const { return isDaily(*this) ? 1 : 2 * static_cast<int>(stepsOf(*this).size()) + 1; }

bool TaskRecord::isFinishState() const {
    // Tested first because a daily task's progress still meets its target after the reward is
    // taken, and it would otherwise look claimable again.
    if (isEndState()) return false;
    return isDaily(*this) ? progress >= daily_quest_xml_data(id)->target_amount : step % 2 == 0;
}

TaskStep TaskRecord::getStepData() const {
    if (isDaily(*this)) {
        const DailyTask& row = *daily_quest_xml_data(id);
        return {row.title, row.desc, row.target_amount, row.rewards, row.task_jump_to};
    }
    // The rows are keyed by the odd numbers, so a claimable step uses the row before it: steps 3
    // and 4 both read row 3.
    const TaskLineStep& row = *lookup(stepsOf(*this), step % 2 == 0 ? step - 1 : step);
    return {row.title, row.desc, row.target_amount, {row.reward}, row.task_jump_to};
}

int TaskRecord::getLevelLimit() const {
    if (isDaily(*this)) return daily_quest_xml_data(id)->player_level;
    return (type == TaskType::Main ? main_line_quest_xml_level(id) : achievement_quest_xml_level(id)).value_or(0);
}

int TaskRecord::getStageLimit() const { return isDaily(*this) ? daily_quest_xml_data(id)->player_max_stage : 0; }

void TaskBook::initData() {
    buildDaily();
    buildLines();
}

void TaskBook::buildDaily() {
    auto& daily = data[TaskType::Daily] = {};
    for (const auto& [id, row] : daily_quest_xml_all_data()) daily[id] = {id, TaskType::Daily, 0, 0, row.order};
}

// Lines start at step 1, in progress, whereas daily tasks start at 0.
void TaskBook::buildLines() {
    using enum TaskType;
    data[Main] = {}, data[Achievement] = {};
    for (const auto& [id, line] : main_line_quest_xml_all_data()) data[Main][id] = {id, Main, 1};
    for (const auto& [id, line] : achievement_quest_xml_all_data()) data[Achievement][id] = {id, Achievement, 1};
}

void TaskBook::pullServerData() {
    sendMessage(GetDailyTaskDetail{});
    sendMessage(GetMultiStepTaskDetail{});
}

void TaskBook::readAgain() {
    // Set before the requests go out, so that the answers find the flags up.
    renewsDaily_ = renewsLines_ = true;
    pullServerData();
}

void TaskBook::syncServerDailyData(const GetDailyTaskDetail::Reply& reply) {
    // The exchange lowers the flag, so the records are rebuilt for one answer and later ones just
    // update rows. After a rebuild, tasks missing from the answer stay in their starting state.
    if (std::exchange(renewsDaily_, false)) buildDaily();
    for (const auto& row : reply.rows) {
        if (const auto task = lookup(data[TaskType::Daily], row.id))
            std::tie(task->step, task->progress) = std::tie(row.step, row.progress);
    }
}

// Steps count from 1: one before it was damaged on the way, and the answer is refused before any task changes.
void TaskBook::syncServerOtherData(const GetMultiStepTaskDetail::Reply& reply) {
    for (const auto& row : reply.rows) {
        if (row.step < 1)
            fail("{}: task {} has no step {}", commandName(GetMultiStepTaskDetail::command), row.id, row.step);
    }
    // Reached only when each row has passed the check, so a refused answer leaves the flag up and
    // the next good one still rebuilds.
    if (std::exchange(renewsLines_, false)) buildLines();
    for (const auto& row : reply.rows) {
        // The answer mixes both types in one list, and the id alone tells them apart.
        if (const auto task =
                lookup(data[row.id < FIRST_ACHIEVEMENT_ID ? TaskType::Main : TaskType::Achievement], row.id))
            std::tie(task->step, task->progress) = std::tie(row.step, row.progress);
    }
}

std::vector<TaskRecord> listedTasks(TaskType type) {
    std::vector<TaskRecord> tasks;
    for (const auto& [id, task] : TaskModel().getAllData(type)) {
        if (getIsShow(task)) tasks.push_back(task);
    }
    // False sorts before true, which puts claimable tasks first, then those in progress, then the
    // ended. Main tasks and achievements all have order 0, so the stable sort leaves them in id
    // order within each group.
    std::ranges::stable_sort(tasks, {}, [](const TaskRecord& task) {
        return std::tuple(!task.isFinishState(), task.isEndState(), task.order);
    });
    return tasks;
}

int getTaskCountForType(TaskType type) { return countOnOffer(type, std::mem_fn(&TaskRecord::isFinishState)); }

int getDoingTaskCountForType(TaskType type) {
    return countOnOffer(type, [](const TaskRecord& task) { return task.isExecuteState() && !needsPayment(task); });
}
