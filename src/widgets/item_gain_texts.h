#pragma once

#include <cstdint>

#include "player/item_lists.h"

// The floating line "name x3" in the item's colour, one for each item of a list.
void ShowAddText(int type, int id, std::int64_t amount);
void ShowPropDataText(const ItemTriples& items);

// The plain tip "received: name x3" of the activity pages.
void showGainTip(const ItemTriple& item);

// Adds the list and presents its hero cards; a list without any is left alone.
void runActionHero(const ItemTriples& items);

// Both show only what has risen.
void ShowAttrText(const AttrGains& gains);
void ShowPowerText(const AttrGains& gains);

// Each item that `AddPropData` announces floats its line.
void showAnnouncedGains();
