#pragma once

#include "player/tasks.h"
#include "ui/screen.h"

// The daily and the main-line tasks, in two tabs.
class TaskController : public ZEKDialogBase {
public:
    TaskController();

    // Without a type it redraws the current tab.
    void convertType(std::optional<TaskType> type = {});

private:
    void updateRedPoint();

    TaskType type_ = TaskType::Daily;
    Weak<ListView> list_ = widget("center.list");
    Weak<Button> daily_ = widget("center.Button_11");
    Weak<Button> main_ = widget("center.Button_12");
};
