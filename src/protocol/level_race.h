#pragma once

#include "protocol/message.h"
#include "protocol/wire.h"

// Who reached the level race's team level first, twenty places at a time.
struct GetLevelRaceRank {
    static constexpr Command command = GET_LEVEL_RACE_RANK;
    static constexpr int LEVEL_RACE_ACTIVITY = 7;
    static constexpr int BLOCK = 20;
    int activityId = LEVEL_RACE_ACTIVITY;
    int firstPosition = 1;
    int count = BLOCK;
    FIELDS(activityId, firstPosition, count)

    struct Row {
        std::int64_t reachedAt = 0;
        std::string nick;
        FIELDS(reachedAt, nick)
    };

    struct Reply {
        Unread first, second;
        std::vector<Row> rows;
        FIELDS(first, second, rows)
    };
};
