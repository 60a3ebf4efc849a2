#pragma once

#include "base/item_triple.h"

// Adds to the row of the same item, or else appends one.
inline void addMerged(ItemTriples& items, const ItemTriple& item) {
    for (ItemTriple& row : items) {
        if (row.type == item.type && row.id == item.id) {
            row.amount += item.amount;
            return;
        }
    }
    items.push_back(item);
}
