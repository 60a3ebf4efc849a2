#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// The new player's gifts for time spent online. They count from 1, and are taken in order.
struct GetOnlineBonus {
    static constexpr Command command = GET_ONLINE_BONUS;
    int gift = 0;
    FIELDS(gift)

    struct Reply {
        OnlineGiftId giftsTaken;
        ItemTriples rewards;
        FIELDS(giftsTaken, rewards)
    };
};
