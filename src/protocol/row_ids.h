#pragma once

#include "base/row_id.h"

// The ids of the messages that name a row of a data table. A reply is looked up in the tables before it is taken
// (src/net/row_checks.h), so its handlers may trust every id of these types, and every ItemTriple and ItemKey: the id
// of an item names a row of the table of its type, where the type has one (`itemIdNamesRow`).

struct CardRows {
    static constexpr const char* name = "card";
};
struct WarGodRows {
    static constexpr const char* name = "war god";
};
struct TeamLevelRows {
    static constexpr const char* name = "team level";
};
struct ColourRows {
    static constexpr const char* name = "colour";
};
struct OnlineGiftRows {
    static constexpr const char* name = "gift";
};
struct SignInMonthRows {
    static constexpr const char* name = "sign-in month";
};
struct CommodityRows {
    static constexpr const char* name = "commodity";
};
struct PetRows {
    static constexpr const char* name = "pet";
};
struct StageRows {
    static constexpr const char* name = "stage";
};
struct BagItemRows {
    static constexpr const char* name = "bag item";
};
struct PetItemRows {
    static constexpr const char* name = "pet item";
};

using CardId = RowId<CardRows>;
using CardIdOrNone = RowId<CardRows, Zero::IsNone>;
using WarGodId = RowId<WarGodRows>;
using WarGodIdOrNone = RowId<WarGodRows, Zero::IsNone>;
using TeamLevelId = RowId<TeamLevelRows>;
using ColourId = RowId<ColourRows>;
using OnlineGiftId = RowId<OnlineGiftRows>;
using OnlineGiftIdOrNone = RowId<OnlineGiftRows, Zero::IsNone>;
using SignInMonthId = RowId<SignInMonthRows>;
using CommodityId = RowId<CommodityRows>;
using PetId = RowId<PetRows>;
using PetIdOrNone = RowId<PetRows, Zero::IsNone>;
using StageId = RowId<StageRows>;
using BagItemId = RowId<BagItemRows>;  // an item that the bag counts by its id alone, of whichever type owns the id
using PetItemId = RowId<PetItemRows>;
