#pragma once

#include "base/item_triple.h"

// The bag's button.
bool isPackageCircle();
// Past the first levels the stamina items no longer count.
bool isPackageByType(int type);
// Items to exchange count only until the bag has been opened.
bool isPackageByTypeOnly32(int type);
// One entry of the bag, with the amount held.
bool isPackageCircleByData(const ItemTriple& entry);
