#pragma once

#include "base/fields.h"
#include "protocol/commands.h"
#include "protocol/row_ids.h"

// Exchanges the saved training of two heroes. It has no handler: the sender's callback applies the reply.
struct HeroCardTransfer {
    static constexpr Command command = HERO_CARD_TRANSFER;
    int firstCardId = 0;
    int secondCardId = 0;
    FIELDS(firstCardId, secondCardId)

    struct Reply {
        CardId firstCardId;
        CardId secondCardId;
        FIELDS(firstCardId, secondCardId)
    };
};
