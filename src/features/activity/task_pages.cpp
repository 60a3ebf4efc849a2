/*
 * Formats a task's progress for the task pages and finds an open hub's page, first by the client
 * page's name and then by the activity open for a type.
 */
#include "features/activity/task_pages.h"

#include <fmt/format.h>

#include "features/activity/activity_layer.h"
#include "player/events/open_activities.h"

std::string taskProgressText(const CountedTask& task, std::int64_t progress, std::string_view format,
                             std::string_view edition) {
    const std::int64_t target = task.target_amount, shown = std::min(progress, target);
    // Both amounts are divided alike: progress 1500 against a target of 1000 is cut to 1000 and
    // written as 10 of 10.
    if (edition == "overseas" && task.countsPayment()) {
        constexpr double CENTS = 100;
        return fmt::format(fmt::runtime(format), static_cast<double>(shown) / CENTS,
                           static_cast<double>(target) / CENTS);
    }
    return fmt::format(fmt::runtime(format), shown, target);
}

ActivityPanel* openTaskPage(std::string_view page, int activityType) {
    ActivityLayer* hub = ActivityLayer::find();
    if (!hub) return nullptr;
    if (ActivityPanel* panel = hub->getActivityInstance(fmt::format("Activity{}", page))) return panel;
    // An id of 0 means that no such activity is open.
    const int activityId = getActivityOpenByType(activityType);
    return activityId ? hub->getActivityInstance(fmt::format("Activity{}", activityId)) : nullptr;
}
