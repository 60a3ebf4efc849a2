#pragma once

#include <map>
#include <string>

#include "base/events.h"
#include "base/item_triple.h"

// Raised by `AddPropData` after it adds an item whose floating line is not hidden: the item is `lastGainedItem()`.
struct ItemGained : helper::NamedEvent<"item_gained"> {};
const ItemTriple& lastGainedItem();

// A reply's rewards, announcing each unless its line is hidden; and its costs.
void AddPropData(const ItemTriples& items, bool hideText = false);
void ConsumeData(const ItemTriples& items);

// One entry an item, in the order of their first mention. The second drops those that sum to 0 or less.
ItemTriples RemoveItemRepeat(const ItemTriples& items);
ItemTriples RemoveItemReduce(const ItemTriples& items);

// Gains by attribute code.
using AttrGains = std::map<int, double>;
