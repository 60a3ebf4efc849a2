/*
 * Applies lists of rewards and costs through addPropNumber, and merges lists by type and id.
 */
#include "player/item_lists.h"

#include "base/lists.h"
#include "base/state.h"
#include "player/game_item.h"

namespace {

struct LastGain {
    ItemTriple item;
};

}  // namespace

const ItemTriple& lastGainedItem() { return state<LastGain>().item; }

void AddPropData(const ItemTriples& items, bool hideText) {
    for (const ItemTriple& item : items) {
        addPropNumber(item);
        if (hideText) continue;
        // Stored before the event goes out, because the event carries no item and its listeners
        // read lastGainedItem. The next reward overwrites it.
        state<LastGain>().item = item;
        helper::EventDispatcher().dispatchEvent<ItemGained>();
    }
}

void ConsumeData(const ItemTriples& items) {
    for (const ItemTriple& item : items) addPropNumber(item.type, item.id, -item.amount);
}

ItemTriples RemoveItemRepeat(const ItemTriples& items) {
    ItemTriples merged;
    for (const ItemTriple& item : items) {
        const auto same =
            findFirst(merged, [&](const ItemTriple& row) { return row.type == item.type && row.id == item.id; });
        if (same) {
            // The match points into merged, so it must be used before anything is appended.
            same->amount += item.amount;
        } else {
            merged.push_back(item);
        }
    }
    return merged;
}

ItemTriples RemoveItemReduce(const ItemTriples& items) {
    // Summed before filtering: 5 and -5 of one item cancel out, while filtering first would leave
    // the 5.
    ItemTriples merged = RemoveItemRepeat(items);
    std::erase_if(merged, [](const ItemTriple& item) { return item.amount <= 0; });
    return merged;
}
