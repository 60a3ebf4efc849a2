#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"

// The stage rewards of the fight-power race.
struct GetFightPowerActivityStageBonus {
    static constexpr Command command = GET_FIGHT_POWER_ACTIVITY_STAGE_BONUS;
    int stage = 0;  // from 1
    FIELDS(stage)

    struct Reply {
        int stage = 0;
        ItemTriples items;
        FIELDS(stage, items)
    };
};
