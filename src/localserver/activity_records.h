#pragma once

#include <map>

#include "protocol/event_blocks.h"

namespace localserver {

// The player's progress in each activity. The areas that count towards one change its row.
struct ActivityBook {
    static constexpr const char* savedAs = "activities";

    std::map<int, ActivityRow> rows;
    FIELDS(rows)

    // An empty one on first use.
    ActivityRow& row(int activityId) { return rows.try_emplace(activityId, ActivityRow{activityId}).first->second; }
};

}  // namespace localserver
