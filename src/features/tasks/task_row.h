#pragma once

#include "player/tasks.h"
#include "ui/view.h"

class TaskRow : public View {
public:
    TaskRow() : View("ui_main/Task/TaskRow", LayoutWidth::Stretches) {}

    void showTask(const TaskRecord& task);

private:
    void showRewards(const ItemTriples& rewards);
    void showState(const TaskRecord& task, const TaskStep& step);
};

// A description's words, and a picture of the font's height for each "[path]" among them.
std::vector<TextRun> descriptionRuns(std::string_view description);
