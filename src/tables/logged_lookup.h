#pragma once

#include <string_view>

#include "base/found.h"

namespace tables {

// Writes the debug line of a missing row, or of the missing `part` of a row.
void logMissingRow(std::string_view table, std::int64_t id, std::string_view part = {});

template <class Row>
Found<Row> logged(Found<Row> row, std::string_view table, int id) {
    if (!row) logMissingRow(table, id);
    return row;
}

template <class Map>
auto loggedLookup(std::string_view table, const Map& rows, int id) {
    return logged(lookup(rows, id), table, id);
}

}  // namespace tables
