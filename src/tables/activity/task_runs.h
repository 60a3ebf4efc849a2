/*
 * Gives three activities one layout, TaskRun: a window, its tasks and the gifts. Messy-task runs
 * are found by key, multi-task and revelry runs by position. Each of these lookups returns a
 * Record that is empty when nothing matches, so test it before use.
 */
#pragma once

#include <map>

#include "base/found.h"
#include "tables/activity/columns.h"
#include "tables/activity_window.h"

// The activities whose progress the server counts by task: the hero promotion, the bounty tasks and the revelry.

struct CountedTask {
    // Only the pair has a meaning: `countsPayment` needs type 7 and target 26 together.
    int type = 0;  // with `target`, what the server counts
    int target = 0;
    int target_amount = 0;
    std::string title;
    // Stays -1 when the row names no jump, which keeps that case apart from an id of 0.
    int jump_id = -1;
    std::string jump_parameter;
    std::string image;
    ItemTriples rewards;
    int bonus_score = 0;  // revelry points
    FIELDS(type, target, target_amount, title, jump_id, jump_parameter, image, bonusColumns(rewards), bonus_score)

    bool countsPayment() const { return type == 7 && target == 26; }
};

struct RevelryGift {
    bool is_final = false;
    int cost_score = 0;
    ItemTriple item;
    FIELDS(is_final, cost_score, group(item, "bonus_item_type_1", "bonus_item_id_1", "bonus_item_num_1"))
};

struct TaskRun {
    ActivityWindow desc;
    std::vector<CountedTask> task;
    // The outer list is the series, the inner one its gifts, so a gift is reached by two
    // positions.
    std::vector<std::vector<RevelryGift>> gifts;  // the revelry's, by series
    FIELDS(desc, task, gifts)
};

struct TaskRunTables {
    struct {
        std::map<int, TaskRun> activity_messy_task;
        FIELDS(activity_messy_task)
    } activity_messy_task_xml;
    struct {
        std::vector<TaskRun> activity_multi_task;
        FIELDS(activity_multi_task)
    } activity_multi_task_xml;
    struct {
        std::vector<TaskRun> activity_revelry;
        FIELDS(activity_revelry)
    } activity_revelry_xml;
    FIELDS(activity_messy_task_xml, activity_multi_task_xml, activity_revelry_xml)
};

inline constexpr int HERO_PROMOTION_ID = 1;

const std::vector<TaskRun>& multiTaskRuns();
const std::vector<TaskRun>& revelryRuns();

Record<TaskRun> getActivityMessyTaskInfo(int id);
Record<TaskRun> getActivityMultiTaskInfo(int position);
Record<TaskRun> getActivityRevelryInfo(int position);
