/*
 * Loads the campaign's table and serves its robots and ratios, with neutral results where a row is
 * missing.
 */
#include "tables/entire_war.h"

#include "base/log.h"
#include "tables/read_area.h"

void tables::readEntireWarTables(TableSet& set) { readArea<EntireWarTables>(set); }
const EntireWar& getEntireWarData() { return tables::area<EntireWarTables>().entire_war_xml.entire_war; }

Record<RobotLineupRow> getEntireWarPVPBot(int botId) { return lookup(getEntireWarData().pvpbotlist, botId); }

BonusFactors getEntireWarPVPAddition(int botId) {
    if (const auto bot = getEntireWarPVPBot(botId)) return bot->factors;
    vip_log("entire_war_xml has no robot", botId);
    return {};
}

double getEntireWarWorldAddition(int worldLevel) {
    const auto row = lookup(getEntireWarData().world_level_ratio, worldLevel);
    // A world level without a row gets the factor 1.0, so whatever is scaled by it stays as it
    // was.
    return row ? row->ratio : 1.0;
}
