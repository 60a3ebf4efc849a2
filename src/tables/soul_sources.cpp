#include "tables/soul_sources.h"

#include "tables/read_area.h"

void tables::readSoulSourceTables(TableSet& set) { readArea<SoulSourceTables>(set); }
const SoulSourceTables& soulSourceTables() { return tables::area<SoulSourceTables>(); }

Record<SoulSource> get_soul_source_go(int iSoulID) {
    return lookup(soulSourceTables().soul_source_go_xml.soul_list_go, iSoulID);
}

const SoulSource& get_source_go_jump(int iSoulID) { return *get_soul_source_go(iSoulID); }
