#pragma once

#include "base/item_type.h"
#include "tables/items.h"

// One item type: where its amount is. A null function does nothing, or finds nothing. Its record is the tables'
// (`itemRecord`).
struct ItemKind {
    int type = 0;
    std::int64_t (*owned)(int id) = nullptr;
    void (*add)(int id, std::int64_t amount) = nullptr;
};

// An empty row for an unknown type.
const ItemKind& itemKind(int type);

constexpr bool isSoulItemType(int type) { return type == ITEM_HERO_SOUL || type == ITEM_LEAD_SOUL; }
constexpr bool isHeroItemType(int type) {
    return type == ITEM_HERO || type == ITEM_HERO_SOUL || type == ITEM_LEAD_SOUL;
}
