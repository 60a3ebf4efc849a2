#pragma once

#include <map>
#include <string>

#include "base/item_triple.h"

// A reply's rewards, with a floating line for each unless it is hidden; and its costs.
void AddPropData(const ItemTriples& items, bool hideText = false);
void ConsumeData(const ItemTriples& items);
void ShowPropDataText(const ItemTriples& items);

// The plain tip "received: name x3" of the activity pages.
void showGainTip(const ItemTriple& item);

// One entry an item, in the order of their first mention. The second drops those that sum to 0 or less.
ItemTriples RemoveItemRepeat(const ItemTriples& items);
ItemTriples RemoveItemReduce(const ItemTriples& items);

// Adds the list and presents its hero cards; a list without any is left alone.
void runActionHero(const ItemTriples& items);

// Gains by attribute code. Both show only what has risen.
using AttrGains = std::map<int, double>;
void ShowAttrText(const AttrGains& gains);
void ShowPowerText(const AttrGains& gains);
