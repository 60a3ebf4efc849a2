/*
 * Serves the task activities from one loaded area. The multi-task and revelry getters by position
 * go through the full lists, so both views show the same rows.
 */
#include "tables/activity/task_runs.h"

#include "tables/read_area.h"

void tables::readTaskRunTables(TableSet& set) { readArea<TaskRunTables>(set); }

const std::vector<TaskRun>& multiTaskRuns() {
    return tables::area<TaskRunTables>().activity_multi_task_xml.activity_multi_task;
}

const std::vector<TaskRun>& revelryRuns() {
    return tables::area<TaskRunTables>().activity_revelry_xml.activity_revelry;
}

// Looks up by the table's own key, so ids may have gaps, unlike the positions taken by the two
// calls below.
Record<TaskRun> getActivityMessyTaskInfo(int id) {
    return lookup(tables::area<TaskRunTables>().activity_messy_task_xml.activity_messy_task, id);
}

Record<TaskRun> getActivityMultiTaskInfo(int position) { return atPosition(multiTaskRuns(), position); }
Record<TaskRun> getActivityRevelryInfo(int position) { return atPosition(revelryRuns(), position); }
