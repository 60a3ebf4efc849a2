/*
 * Fills the team war table and hands out parts of its single root: chapters by their position,
 * robot line-ups by id.
 */
#include "tables/team_war.h"

#include "tables/read_area.h"

void tables::readTeamWarTables(TableSet& set) { readArea<TeamWarTables>(set); }
const TeamWar& getTeamWarData() { return tables::area<TeamWarTables>().team_war_xml.root; }

const TeamWarSettings& getTeamWarBaseInfo() { return getTeamWarData().info; }
// The same object as getTeamWarBaseInfo returns: the settings derive from WeeklyOpenings, so they
// can be passed wherever openings are expected.
const TeamWarSettings& get_teamwar_open() { return getTeamWarData().info; }
const std::vector<TurnCardCost>& getTurnCardCost() { return getTeamWarData().turn_card_cost; }
const std::vector<TeamWarChapter>& getTeamWarLevelList() { return getTeamWarData().fight; }
Record<TeamWarChapter> getTeamWarLevelInfo(int chapter) { return atPosition(getTeamWarData().fight, chapter); }
Record<RobotLineupRow> getTeamWarPVPBot(int botId) { return lookup(getTeamWarData().pvpbotlist, botId); }
