#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"

// The taken mark arrives with the daily data, pushed before the reply.
struct GetRecommendedLineupAward {
    static constexpr Command command = GET_RECOMMENDED_LINEUP_AWARD;
    int lineupId = 0;
    FIELDS(lineupId)

    struct Reply {
        int lineupId = 0;
        ItemTriples rewards;
        FIELDS(lineupId, rewards)
    };
};
