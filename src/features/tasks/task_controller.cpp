/*
 * Runs the two-tab task dialog. Tab presses and outside redraws both go through convertType, which
 * refills the list from the task model and then brings badges and tab highlights into line.
 */
#include "features/tasks/task_controller.h"

#include "features/tasks/task_row.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"

namespace {

void addBadge(Node& tab, Node* badge, const char* name) {
    const Size size = tab.getContentSize();
    badge->setPosition(size.width - 8, size.height - 8);
    tab.addChild(badge, 1, name);
}

}  // namespace

TaskController::TaskController()
    : ZEKDialogBase(common::res::task_layer_json_res,
                    {.name = "Task_Layer", .order = COMMON_LAYER_ORDER, .tag = TASK_LAYER_TAG, .stretches = true}) {
    daily_->setCallback([this] { convertType(TaskType::Daily); }, feedback::soundOnly);
    main_->setCallback([this] { convertType(TaskType::Main); }, feedback::soundOnly);
    convertType();
}

void TaskController::convertType(std::optional<TaskType> type) {
    type_ = type.value_or(type_);
    list_->setItems<TaskRow>(listedTasks(type_), [](TaskRow& row, const TaskRecord& task) { row.showTask(task); });
    // Only a chosen tab asks for the top; a redraw after a reply should not move the player's
    // place in the list.
    if (type) list_->jumpToTop();
    updateRedPoint();
    daily_->setLight(type_ == TaskType::Daily);
    main_->setLight(type_ == TaskType::Main);
}

void TaskController::updateRedPoint() {
    // addBadge adds a new child each time, so the old ones are removed by name first.
    daily_->removeChildByName("red");
    daily_->removeChildByName("green");
    main_->removeChildByName("red");
    // Red goes before green, so the daily tab carries one badge at most.
    if (getTaskCountForType(TaskType::Daily) > 0) {
        addBadge(*daily_, createRedPoint(), "red");
    } else if (const int doing = getDoingTaskCount()) {
        addBadge(*daily_, createGreenPoint(doing), "green");
    }
    if (getTaskCountForType(TaskType::Main) > 0) addBadge(*main_, createRedPoint(), "red");
}
