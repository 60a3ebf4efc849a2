#pragma once

#include "tables/loader.h"

namespace tables {

void readFriendTables(TableSet& set);

inline constexpr void (*AREA_READERS[])(TableSet&) = {
    readFriendTables,
};

}  // namespace tables
