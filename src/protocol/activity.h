#pragma once

#include "protocol/event_blocks.h"
#include "protocol/message.h"

struct GetActiveInfo {
    static constexpr Command command = GET_ACTIVE_INFO;
    int activityId = 0;
    FIELDS(activityId)

    using Reply = ActivityRow;
};

struct GetAllActiveInfo {
    static constexpr Command command = GET_ALL_ACTIVE_INFO;

    struct Reply {
        std::vector<ActivityRow> rows;
        FIELDS(rows)
    };
};
