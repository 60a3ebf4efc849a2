#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

// An area is a struct with one member a table; the member's name is that of the table's file in "xml/".
namespace tables {

using TableSet = std::unordered_map<std::type_index, std::shared_ptr<const void>>;

// Reads every table, or throws an error that names the file, the record and the field.
TableSet readAll();

// Begins reading every table on a thread of its own, so that the start goes on meanwhile. The tables read so are
// installed by `installIfRead`, or by the first lookup of an area, which waits for them.
void readAllAside();
// Installs the tables read aside, once they are read or, when asked to wait, when they are. False while they are
// still being read; true when none are to come. Throws the error that the reading met, then and at every later call
// until tables are installed anew.
bool installIfRead(bool wait);
// Waits for the tables read aside and installs them, so that they never replace tables read after them. An error of
// theirs is kept, and thrown by the lookups, until tables are installed anew.
void settleReadAside();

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
