#pragma once

namespace routes::tasks {

// "Task_Layer". The caller sets the back step.
void openTasks();

// At login: starts the task lists afresh and asks the server for their progress.
void initTaskModel();

}  // namespace routes::tasks
