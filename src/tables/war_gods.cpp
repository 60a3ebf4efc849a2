/*
 * Fills the war god tables and looks up gods and restore costs by id, and training costs by level.
 */
#include "tables/war_gods.h"

#include "tables/logged_lookup.h"
#include "tables/read_area.h"

void tables::readWarGodTables(TableSet& set) { readArea<WarGodTables>(set); }
const WarGodTables& warGodTables() { return tables::area<WarGodTables>(); }

const std::map<int, WarGodRow>& getAllGodData() { return warGodTables().god_config_xml.gods; }
Record<WarGodRow> getGodData(int id) { return tables::loggedLookup("god_config_xml", getAllGodData(), id); }

Record<WarGodTraining> god_consume_xml_data(int level) {
    // Training rows carry no level of their own: the position in the list is the level, which is
    // also what the log entry names.
    return tables::logged(atPosition(warGodTables().god_consume_xml.god_consume, level), "god_consume_xml", level);
}

Record<RestoreCost> get_wushen_restore(int iID) {
    return lookup(warGodTables().wushen_restore_xml.wushen_restore, iID);
}
