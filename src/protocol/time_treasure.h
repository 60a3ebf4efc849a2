#pragma once

#include "base/item_triple.h"
#include "protocol/message.h"
#include "protocol/wire.h"

// The treasure dig: a 4 x 4 map whose squares count from 1, and the tiers of online time that give digs.

struct GetTreasureItem {
    static constexpr Command command = GET_TREASURE_ITEM;
    struct Reply {
        ItemTriples board;  // a type of 0: not dug yet
        FIELDS(board)
    };
};

struct DigTimeTreasure {
    static constexpr Command command = DIT_TIME_TREASURE;
    int square = 0;
    FIELDS(square)

    struct Reply {
        int square = 0;
        ItemTriple found;
        FIELDS(square, found)
    };
};

// Claims tier `tier`, counted from 1.
struct GetTimeTreasureOnlineAward {
    static constexpr Command command = GET_TIME_TREASURE_ONLINE_AWARD;
    int tier = 0;
    FIELDS(tier)

    struct Reply {
        int claimedTiers = 0;
        Unread unused;
        ItemTriples rewards;
        FIELDS(claimedTiers, unused, rewards)
    };
};
