#pragma once

#include "base/item_triple.h"
#include "protocol/collection_blocks.h"
#include "protocol/commands.h"

// Titles: unlocking, wearing, and the news of each change.

struct UnlockHonor {
    static constexpr Command command = UNLOCK_HONOR;
    int id = 0;
    FIELDS(id)

    struct Reply {
        Unread unused;
        ItemTriple cost;  // type 0 when nothing was paid
        FIELDS(unused, cost)
    };
};

struct EquipHonor {
    static constexpr Command command = EQUIP_HONOR;
    int id = 0;
    FIELDS(id)
};

struct NotifyHonorUpdate {
    static constexpr Command command = NOTIFY_HONOR_UPDATE;
    struct Reply {
        OwnedHonor honor;
        FIELDS(honor)
    };
};
