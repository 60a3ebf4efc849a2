#pragma once

#include "base/item_triple.h"
#include "tables/items.h"

// What describes an item, by its type and id: the row of the type's own table for the types whose ids name rows, and
// the row of the item-type table for the currencies and balances, whatever their id. Heroes, frames, fashions and pet
// items have records of other shapes; this gives their common part. Nothing for a type we don't know.
Record<ItemRecord> itemRecord(int type, int id);

// Whether an id of the type names a row of a table. The ids of the currencies and balances name none: the server
// writes 0 or a currency number that nothing reads. Neither do the lead's souls, whose id is ignored, nor the types
// that have no record or that we don't know.
bool itemIdNamesRow(int type);

// False only for an item whose id should name a row and names none.
inline bool hasItemRow(int type, int id) { return !itemIdNamesRow(type) || static_cast<bool>(itemRecord(type, id)); }

// Whether a type that the bag counts by id alone has a row of that id.
bool isBagItemId(int id);
