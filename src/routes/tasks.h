#pragma once

namespace routes::tasks {

// "Task_Layer". The caller sets the back step.
void openTasks();

// The tasks that can be claimed, and the daily ones in progress.
int getTaskCount();
int getDoingTaskCount();

// At login: starts the task lists afresh and asks the server for their progress.
void initTaskModel();

}  // namespace routes::tasks
