#pragma once

#include "features/hero_extras/tactics_gain.h"
#include "ui/screen.h"

// What the tactics screen and its level-up dialog share.
namespace tactics_views {

constexpr const char* ATTR_ITEM = "ui_main/Tactics/TacticsAttrItem";

// One row a pair, raised by the achievements; a pair without a code reads "(Trống)". The column is centred
// as if it held `columnRows` rows when that is more, so that a row of panels keeps its rows level.
void UpdateAttrList(Widget& panel, const Record<TacticsSlot>& slot, int columnRows = 0);
// The flash on every row that has an attribute.
void ShowEffect(Widget& panel);

// The five places of a row of slot panels "slot_1" to "slot_5", each with its "attrs", their rows level.
void showSlots(Widget& root, const TacticsSlots& slots);
void flashSlots(Widget& root);

}  // namespace tactics_views
