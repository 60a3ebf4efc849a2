#pragma once

namespace routes::tasks {

// At login: starts the task lists afresh and asks the server for their progress.
void initTaskModel();

}  // namespace routes::tasks
