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

// Claims the tier of that order. The lucky cat's use names none (`FeedFortuneCat`).
struct ReceiveActiveBonus {
    static constexpr Command command = RECEIVE_ACTIVE_BONUS;
    int activityId = 0;
    int order = 0;
    FIELDS(activityId, order)

    struct Reply {
        int activityId = 0;
        std::int64_t lastAwardTime = 0;
        std::string taken;
        std::string complete;
        ItemTriples rewards;
        std::optional<ActivityExtras> extras;  // the uses left, of an activity that counts them
        FIELDS(activityId, lastAwardTime, taken, complete, rewards, extras)
    };
};
