#pragma once

#include "tables/loader.h"

namespace tables {

void readActivityTables(TableSet& set);
void readFestivalEventTables(TableSet& set);
void readPayEventTables(TableSet& set);
void readScoreEventTables(TableSet& set);
void readServerAgeTables(TableSet& set);
void readTaskRunTables(TableSet& set);
void readThemeTables(TableSet& set);
void readFriendTables(TableSet& set);
void readItemTables(TableSet& set);

inline constexpr void (*AREA_READERS[])(TableSet&) = {
    readActivityTables, readFestivalEventTables, readPayEventTables, readScoreEventTables, readServerAgeTables,
    readTaskRunTables,  readThemeTables,         readFriendTables,   readItemTables,
};

}  // namespace tables
