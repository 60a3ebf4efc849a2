#pragma once

#include <cstdint>
#include <vector>

#include "base/fields.h"

// Every reward, cost, attachment, store row and drop.
struct ItemTriple {
    int type = 0;
    int id = 0;
    std::int64_t amount = 0;
    FIELDS(type, id, amount)

    bool operator==(const ItemTriple&) const = default;
};

using ItemTriples = std::vector<ItemTriple>;

// An item named without an amount.
struct ItemKey {
    int type = 0;
    int id = 0;
    FIELDS(type, id)

    bool operator==(const ItemKey&) const = default;
};
