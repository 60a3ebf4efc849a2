/*
 * Opens the task dialog under its title menu, and sets up the task model before pulling server
 * data into it.
 */
#include "features/tasks/task_controller.h"
#include "routes/city.h"
#include "routes/tasks.h"

void routes::tasks::openTasks() {
    make<TaskController>()->show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_renwu.png");
}

void routes::tasks::initTaskModel() {
    TaskModel().initData();
    TaskModel().pullServerData();
}
