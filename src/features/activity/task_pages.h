#pragma once

#include <string>

#include "base/game_constants.h"
#include "features/activity/panel.h"
#include "tables/activity/task_runs.h"

// "3/8": the progress, never past the target. The overseas edition writes a top-up task's amounts in whole units of
// its currency, a hundredth of what the server counts.
std::string taskProgressText(const CountedTask& task, std::int64_t progress, std::string_view format,
                             std::string_view edition = game_define);

// The open hub's page of that client page, or of the open server activity of that type, whichever opened it.
ActivityPanel* openTaskPage(std::string_view page, int activityType);
