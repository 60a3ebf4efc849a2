#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"

// Redeems the next city of the redemption road.
struct GetRedemptionRoadBonus {
    static constexpr Command command = GET_REDEMPTION_ROAD_BONUS;
    int stepId = 0;  // the progress and 1
    FIELDS(stepId)

    struct Reply {
        int progress = 0;        // the id of the city just redeemed
        std::int64_t spent = 0;  // jade seals
        ItemTriple reward;
        FIELDS(progress, spent, reward)
    };
};
