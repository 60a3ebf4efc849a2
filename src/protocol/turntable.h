#pragma once

#include "protocol/message.h"
#include "protocol/wire.h"

// Turns the lucky wheel once, for free or for a key, or ten times for nine keys.
struct TurnTableLottery {
    static constexpr Command command = TURN_TABLE_LOTTERY;
    int activityId = 0;
    int count = 0;  // 1 or 10
    FIELDS(activityId, count)

    struct Reply {
        int activityId = 0;
        int count = 0;
        ItemTriples won;  // one a turn
        ItemTriple paid;
        FIELDS(activityId, count, won, paid)
    };
};
