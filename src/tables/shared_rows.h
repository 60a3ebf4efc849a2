#pragma once

#include "base/error.h"
#include "base/found.h"

// A record may leave out long parts and name in `like` another record that has the same rows.
namespace tables {

[[noreturn]] inline void failOnMissingModel(const char* table, int id) {
    fail("xml/{}.json: [{}]: like: names no record", table, id);
}

template <class Row, class... Parts>
void fillFrom(const Row& model, Row& record, Parts... parts) {
    const auto fill = [](auto& part, const auto& rows) {
        if (part.empty()) part = rows;
    };
    (fill(record.*parts, model.*parts), ...);
}

template <class Map, class... Parts>
void fillSharedRows(const char* table, Map& records, Parts... parts) {
    for (auto& [id, record] : records) {
        if (record.like == 0) continue;
        if (!records.contains(record.like)) failOnMissingModel(table, id);
        fillFrom(records.at(record.like), record, parts...);
    }
}

}  // namespace tables
