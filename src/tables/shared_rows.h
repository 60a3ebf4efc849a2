#pragma once

#include "base/error.h"
#include "base/found.h"

namespace tables {

// A record may leave out a long part and name in `like` another record that has the same rows.
template <class Map, class... Parts>
void fillSharedRows(const char* table, Map& records, Parts... parts) {
    for (auto& [id, record] : records) {
        if (record.like == 0) continue;
        const auto model = lookup(records, record.like);
        if (!model) fail("{}: [{}]: like: there is no record {}", table, id, record.like);
        const auto fill = [](auto& part, const auto& rows) {
            if (part.empty()) part = rows;
        };
        (fill(record.*parts, (*model).*parts), ...);
    }
}

}  // namespace tables
