#pragma once

#include "tables/attributes.h"

// Sums and percentages of a row's attribute columns, which the loader has read into a list.
namespace GameData {

// The percentage attributes are left out.
MainAttrs GetDataAttr(std::span<const AttrBonus> bonuses);

// Raised by a percentage and rounded down: the totals, or each line by itself.
MainAttrs AttrAddPresent(std::span<const AttrBonus> bonuses, int percent);
AttrBonuses ArrAttrPresent(AttrBonuses bonuses, int percent);

}  // namespace GameData
