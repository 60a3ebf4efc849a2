#pragma once

#include <string>

#include "features/activity/panel.h"
#include "tables/activity/task_runs.h"

// "3/8": the progress, never past the target.
std::string taskProgressText(const CountedTask& task, std::int64_t progress, std::string_view format);

// The open hub's page of that client page, or of the open server activity of that type, whichever opened it.
ActivityPanel* openTaskPage(std::string_view page, int activityType);
