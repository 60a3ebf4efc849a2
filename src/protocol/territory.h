#pragma once

#include "protocol/commands.h"
#include "protocol/wire.h"

// One more fight of the territory today, for diamonds.
struct BuyPvpTerritoryCount {
    static constexpr Command command = BUY_PVP_TERRITORY_COUNT;
    FIELDS()

    struct Reply {
        int used = 0;    // fights today
        int bought = 0;  // fights bought today
        FIELDS(used, bought)
    };
};
