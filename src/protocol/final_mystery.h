#pragma once

#include <string>

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// The choice of the final mystery is `UnlockMystery` with the index 5 and the branch.

struct UpgradeMysteryLevel {
    static constexpr Command command = UPGRADE_MYSTERY_LEVEL;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        CardId cardId;
        int finalLevel = 0;
        ItemTriples spent;  // gold comes with the base block
        FIELDS(cardId, finalLevel, spent)
    };
};

struct RestoreMystery {
    static constexpr Command command = RESTORE_MYSTERY;
    int cardId = 0;
    FIELDS(cardId)

    struct Reply {
        CardId cardId;
        std::string bitmap;
        int finalType = 0;
        int finalLevel = 0;
        ItemTriples returned;
        ItemTriple price;
        FIELDS(cardId, bitmap, finalType, finalLevel, returned, price)
    };
};
