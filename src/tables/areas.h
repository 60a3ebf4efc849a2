#pragma once

#include "tables/loader.h"

namespace tables {

void readFriendTables(TableSet& set);
void readItemTables(TableSet& set);

inline constexpr void (*AREA_READERS[])(TableSet&) = {
    readFriendTables,
    readItemTables,
};

}  // namespace tables
