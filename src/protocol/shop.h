#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"

// Buys a row of the shop table.
struct ShopItem {
    static constexpr Command command = SHOP_ITEM;
    int key = 0;
    int count = 1;
    FIELDS(key, count)

    struct Reply {
        int key = 0;
        ItemTriple cost, goods;
        FIELDS(key, cost, goods)
    };
};

// The garden's synthesis: the row's key alone, for one of its recipe.
struct ShopCombine {
    static constexpr Command command = SHOP_ITEM;
    int key = 0;
    FIELDS(key)

    using Reply = ShopItem::Reply;
};
