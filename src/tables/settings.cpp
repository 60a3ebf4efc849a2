/*
 * Loads the game-wide settings and gives access to their one configuration record.
 */
#include "tables/settings.h"

#include "tables/read_area.h"

void tables::readSettingsTables(TableSet& set) { readArea<SettingsTables>(set); }
const DefaultConfig& tables::_defaultconfig() { return tables::area<SettingsTables>().defaultconfig_xml.config_list; }
