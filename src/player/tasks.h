#pragma once

#include <map>

#include "base/found.h"
#include "base/state.h"
#include "protocol/tasks.h"

enum class TaskType { Daily, Main, Achievement };

// What the tables say of a task's present step.
struct TaskStep {
    std::string title, desc;
    std::int64_t target_amount = 0;
    ItemTriples rewards;
    int task_jump_to = 0;
};

// A daily task's step is 1 once its reward is taken. The others' is odd while in progress and even while claimable.
struct TaskRecord {
    int id = 0;
    TaskType type = TaskType::Daily;
    int step = 0;
    std::int64_t progress = 0;
    int order = 0;  // of a daily task

    int getMaxStep() const;
    bool isEndState() const { return step >= getMaxStep(); }
    bool isFinishState() const;  // claimable
    bool isExecuteState() const { return !isEndState() && !isFinishState(); }
    TaskStep getStepData() const;  // throws for an ended task of several steps
    int getLevelLimit() const;
    int getStageLimit() const;
};

// The player's tasks as the server last told them; the client never moves one on by itself.
class TaskBook {
public:
    static constexpr Scope scope = Scope::Player;

    TaskBook() { initData(); }
    void initData();
    static void pullServerData();
    // Asks again, as the login does, but keeps the records until the server's answer of each kind replaces them.
    void readAgain();
    // Rows of tasks that the tables lack are ignored.
    void syncServerDailyData(const GetDailyTaskDetail::Reply& reply);
    void syncServerOtherData(const GetMultiStepTaskDetail::Reply& reply);

    Found<const TaskRecord> getData(TaskType type, int id) const { return lookup(getAllData(type), id); }
    const std::map<int, TaskRecord>& getAllData(TaskType type) const { return data.at(type); }

private:
    void buildDaily();
    void buildLines();

    std::map<TaskType, std::map<int, TaskRecord>> data;
    bool renewsDaily_ = false, renewsLines_ = false;  // the next answer of that kind starts its records afresh
};

inline TaskBook& TaskModel() { return state<TaskBook>(); }

// What a tab of the task dialog lists: the claimable first, the ended last.
std::vector<TaskRecord> listedTasks(TaskType type);

// For the badges: the claimable tasks, and those in progress that need no payment.
int getTaskCountForType(TaskType type);
int getDoingTaskCountForType(TaskType type);
inline int getTaskCount() { return getTaskCountForType(TaskType::Daily) + getTaskCountForType(TaskType::Main); }
inline int getDoingTaskCount() { return getDoingTaskCountForType(TaskType::Daily); }
