/*
 * Keeps the bag's counts in one map ordered by item id, and derives the typed lists from it on
 * demand. An item's type is not stored: it comes from the id segment or from the gift table.
 */
#include "player/items.h"

#include <algorithm>

#include "base/binding.h"
#include "base/found.h"
#include "base/item_type.h"
#include "base/log.h"
#include "tables/friends.h"

namespace {

bool holdsGift(const ItemsData& items, int type, std::string_view giftClass) {
    return std::ranges::any_of(items.getCanGiveItems(), [&](const ItemTriple& item) {
        // The gift row can be dereferenced because getCanGiveItems lists only items that have one.
        return item.type == type && friendGift(type, item.id)->class_ == giftClass;
    });
}

}  // namespace

ItemsData& qxdata::Items() { return state<ItemsData>(); }

void ItemsData::print() const { debug_log(encode(counts_)); }

void ItemsData::addCount(int id, std::int64_t amount) { counts_[id] = std::max<std::int64_t>(counts_[id] + amount, 0); }

void ItemsData::decCount(int id, std::int64_t amount) {
    if (const auto count = lookup(counts_, id); count && *count > 0) *count -= amount;
}

ItemTriples ItemsData::getItems(int type) const {
    const IdSegment segment = getIDSegment(type);
    ItemTriples held;
    // The map is ordered by id, so the walk starts at the segment's minimum and ends at the first
    // id outside it.
    for (auto item = counts_.lower_bound(segment.minimum); item != counts_.end() && segment.contains(item->first);
         ++item) {
        // Entries of 0 do occur, since getCount inserts one for an unknown id.
        if (item->second > 0) held.push_back({type, item->first, item->second});
    }
    return held;
}

ItemTriples ItemsData::getCanGiveItems() const {
    ItemTriples gifts;
    for (const int type : {ITEM_FASHION, ITEM_EXCHANGE, ITEM_PET_ITEM}) {
        for (const auto& [id, count] : counts_) {
            if (count > 0 && friendGift(type, id)) gifts.push_back({type, id, count});
        }
    }
    return gifts;
}

bool ItemsData::isHaveFlower() const { return holdsGift(*this, ITEM_EXCHANGE, "flower"); }
bool ItemsData::isHaveFashion() const { return holdsGift(*this, ITEM_FASHION, "fashion"); }

std::int64_t ItemsData::getTimeItemNextOpenTime(int id) const {
    const auto time = lookup(openTimes_, id);
    // An unknown id gives 0, which IsItemExpire reads as a time already reached.
    return time ? *time : 0;
}
