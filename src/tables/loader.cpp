#include "tables/loader.h"

#include <vector>

#include "base/error.h"
#include "base/state.h"
#include "tables/areas.h"

namespace tables {
namespace {

struct Installed {
    static constexpr Scope scope = Scope::Process;
    std::unordered_map<const std::type_info*, const void*> byAddress;  // spares hashing the type's name
    TableSet current;
    std::vector<TableSet> earlier;
};

}  // namespace

TableSet readAll() {
    TableSet set;
    for (const auto readArea : AREA_READERS) readArea(set);
    return set;
}

void install(const TableSet& areas) {
    Installed& installed = state<Installed>();
    installed.earlier.push_back(installed.current);
    installed.byAddress.clear();
    for (const auto& [type, area] : areas) installed.current[type] = area;
}

const void* installedArea(const std::type_info& area) {
    Installed& installed = state<Installed>();
    const void*& cached = installed.byAddress[&area];
    if (cached) return cached;
    const auto found = installed.current.find(area);
    if (found == installed.current.end()) fail("the {} are not loaded", readableTypeName(area));
    return cached = found->second.get();
}

}  // namespace tables

void xmlConfig() { tables::install(tables::readAll()); }
