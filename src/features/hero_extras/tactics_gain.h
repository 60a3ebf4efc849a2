#pragma once

#include "tables/tactics.h"

// A tactic's bonus to each place at one level, as `getTacticsLevelList` gives it.
using TacticsSlots = std::array<Record<TacticsSlot>, TACTICS_PLACES>;

// Floats the attributes and the power that the change gained. Without old slots, `{}`, all of them are a gain.
void ShowTacticsAttrAddText(const TacticsSlots& oldSlots, const TacticsSlots& newSlots);
