#pragma once

#include "base/binding.h"
#include "base/json.h"
#include "tables/areas.h"

namespace tables {

template <class Table>
void readTable(const std::string& name, Table& table) {
    const std::string path = "xml/" + name + ".json";
    table = decode<Table>(readJsonResource(path), path);
}

// Reads one file for each of the area's fields. The area's `afterDecode` may then check them or build indexes.
template <class Area>
void readArea(TableSet& set) {
    const auto area = std::make_shared<Area>();
    area->fields([](const char* list, auto&... members) {
        const std::string* name = binding::namesOf<Area>(list).data();
        (readTable(*name++, members), ...);
    });
    if constexpr (requires { area->afterDecode(); }) area->afterDecode();
    set[typeid(Area)] = area;
}

}  // namespace tables
