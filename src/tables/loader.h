#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

// An area is a struct with one member a table; the member's name is that of the table's file in "xml/".
namespace tables {

using TableSet = std::unordered_map<std::type_index, std::shared_ptr<const void>>;

// Reads every table, or throws an error that names the file, the record and the field.
TableSet readAll();

// Makes these areas the current ones. Those they replace stay in memory, since callers may still hold their rows.
void install(const TableSet& areas);

const void* installedArea(const std::type_info& area);

template <class Area>
const Area& area() {
    return *static_cast<const Area*>(installedArea(typeid(Area)));
}

}  // namespace tables

// Reads and installs every table.
void xmlConfig();
