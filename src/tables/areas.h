/*
 * Names the reader of every table area and gathers them in AREA_READERS, so that code which loads
 * the tables can walk one list instead of naming each area. All readers share one signature and
 * put their tables into the TableSet that they are given.
 */
#pragma once

#include "tables/loader.h"

namespace tables {

// A new area needs a declaration here, a definition in its own source file and an entry in
// AREA_READERS. Without the entry the code still compiles, but a walk over the list passes the
// area by. The array takes its size from its entries, so there is no count to adjust.
void readActivityTables(TableSet& set);
// Covers two tables, the boards with their events and the robots.
void readAdventureTables(TableSet& set);
void readAmuletTables(TableSet& set);
// Covers six tables, among them the rank rewards, pass-and-kill and the territory with its robots.
void readArenaTables(TableSet& set);
void readAvatarTables(TableSet& set);
void readBondTables(TableSet& set);
void readChallengeTables(TableSet& set);
void readEntireWarTables(TableSet& set);
void readEquipmentTables(TableSet& set);
void readFashionTables(TableSet& set);
void readFestivalEventTables(TableSet& set);
void readFightPowerTables(TableSet& set);
void readFriendTables(TableSet& set);
void readGuidanceTables(TableSet& set);
void readGuildTables(TableSet& set);
// Both lists are in the same alphabetical order, so a name missing from one shows up when they are
// compared side by side.
void readHeroCharacterTables(TableSet& set);
void readHeroTables(TableSet& set);
void readHeroTrainingTables(TableSet& set);
void readHomeItemTables(TableSet& set);
void readHomesteadTables(TableSet& set);
void readItemTables(TableSet& set);
void readMatchTables(TableSet& set);
void readPayEventTables(TableSet& set);
void readPayTables(TableSet& set);
void readPetTables(TableSet& set);
void readScoreEventTables(TableSet& set);
void readServerAgeTables(TableSet& set);
void readSettingsTables(TableSet& set);
void readSkillTables(TableSet& set);
void readSmallFeatureTables(TableSet& set);
void readSoulSourceTables(TableSet& set);
void readStageTables(TableSet& set);
void readStoreTables(TableSet& set);
void readSummonTables(TableSet& set);
void readTacticsTables(TableSet& set);
void readTalentTables(TableSet& set);
void readTaskRunTables(TableSet& set);
void readTaskTables(TableSet& set);
void readTeamWarTables(TableSet& set);
void readThemeTables(TableSet& set);
void readWarGodTables(TableSet& set);

// One a line, so that additions merge.
// clang-format off
inline constexpr void (*AREA_READERS[])(TableSet&) = {
    readActivityTables,
    readAdventureTables,
    readAmuletTables,
    readArenaTables,
    readAvatarTables,
    readBondTables,
    readChallengeTables,
    readEntireWarTables,
    readEquipmentTables,
    readFashionTables,
    readFestivalEventTables,
    readFightPowerTables,
    readFriendTables,
    readGuidanceTables,
    readGuildTables,
    readHeroCharacterTables,
    readHeroTables,
    readHeroTrainingTables,
    readHomeItemTables,
    readHomesteadTables,
    readItemTables,
    readMatchTables,
    readPayEventTables,
    readPayTables,
    readPetTables,
    readScoreEventTables,
    readServerAgeTables,
    readSettingsTables,
    readSkillTables,
    readSmallFeatureTables,
    readSoulSourceTables,
    readStageTables,
    readStoreTables,
    readSummonTables,
    readTacticsTables,
    readTalentTables,
    readTaskRunTables,
    readTaskTables,
    readTeamWarTables,
    readThemeTables,
    readWarGodTables,
};
// clang-format on

}  // namespace tables
