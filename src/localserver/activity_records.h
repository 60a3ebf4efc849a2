#pragma once

#include <map>

#include "protocol/event_blocks.h"

namespace localserver {

class Session;

// The player's progress in each activity. The areas that count towards one change its row.
struct ActivityBook {
    static constexpr const char* savedAs = "activities";

    std::map<int, ActivityRow> rows;
    int loginDays = 0;              // the days on which the player logged in
    std::int64_t lastLoginDay = 0;  // the game day of the last one counted
    FIELDS(rows, loginDays, lastLoginDay)

    // An empty one on first use.
    ActivityRow& row(int activityId) { return rows.try_emplace(activityId, ActivityRow{activityId}).first->second; }
};

// The sample veteran has taken every tier that he reached; the stocked one only the first, so that the others wait.
inline void takeReachedTiers(ActivityRow& row) { row.taken = row.complete; }
void takeOnlyTheFirstTier(ActivityRow& row);

// Counts the diamonds spent towards the open spending activities.
void countDiamondsSpent(Session& s, std::int64_t diamonds);

}  // namespace localserver
