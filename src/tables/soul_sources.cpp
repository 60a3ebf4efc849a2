/*
 * Loads two soul tables, the jump lists and the stage rows, and looks up their entries by key.
 */
#include "tables/soul_sources.h"

#include "tables/read_area.h"

void tables::readSoulSourceTables(TableSet& set) { readArea<SoulSourceTables>(set); }
const SoulSourceTables& soulSourceTables() { return tables::area<SoulSourceTables>(); }

Record<SoulSource> get_soul_source_go(int iSoulID) {
    return lookup(soulSourceTables().soul_source_go_xml.soul_list_go, iSoulID);
}

const SoulSource& get_source_go_jump(int iSoulID) { return *get_soul_source_go(iSoulID); }

int SoulSourceRow::levelAt(int position) const {
    switch (position) {
        case 1: return level_id_1;
        case 2: return level_id_2;
        case 3: return level_id_3;
        case 4: return level_id_4;
        // A position outside 1 to 4 looks the same as a slot without a stage.
        default: return NO_STAGE;
    }
}

const SoulSourceTable& SoulSourceTable::getInstance() {
    // The object holds no state; getItem reads the loaded area at each call.
    static constexpr SoulSourceTable table;
    return table;
}

Record<SoulSourceRow> SoulSourceTable::getItem(int id) const {
    return lookup(soulSourceTables().soul_source_xml.soul_source, id);
}
