#pragma once

#include "base/item_triple.h"
#include "protocol/message.h"

// A draw from the soul box of the summon screen: FREE_BUY_CARD_SOUL_COMMODITY or BUY_CARD_SOUL_COMMODITY.
struct DrawSoulBox {
    Command command = BUY_CARD_SOUL_COMMODITY;
    FIELDS()

    struct Reply {
        ItemTriples items;
        FIELDS(items)
    };
};
