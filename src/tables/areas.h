#pragma once

#include "tables/loader.h"

namespace tables {

void readActivityTables(TableSet& set);
void readFestivalEventTables(TableSet& set);
void readPayEventTables(TableSet& set);
void readScoreEventTables(TableSet& set);
void readServerAgeTables(TableSet& set);
void readTaskRunTables(TableSet& set);
void readThemeTables(TableSet& set);
void readAmuletTables(TableSet& set);
void readBondTables(TableSet& set);
void readEquipmentTables(TableSet& set);
void readFashionTables(TableSet& set);
void readFightPowerTables(TableSet& set);
void readArenaTables(TableSet& set);
void readMatchTables(TableSet& set);
void readEntireWarTables(TableSet& set);
void readAdventureTables(TableSet& set);
void readTeamWarTables(TableSet& set);
void readHomeItemTables(TableSet& set);
void readHomesteadTables(TableSet& set);
void readGuildTables(TableSet& set);
void readFriendTables(TableSet& set);
void readHeroCharacterTables(TableSet& set);
void readHeroTables(TableSet& set);
void readHeroTrainingTables(TableSet& set);
void readItemTables(TableSet& set);
void readPetTables(TableSet& set);
void readSkillTables(TableSet& set);
void readSoulSourceTables(TableSet& set);
void readSummonTables(TableSet& set);
void readTacticsTables(TableSet& set);
void readTalentTables(TableSet& set);
void readWarGodTables(TableSet& set);

inline constexpr void (*AREA_READERS[])(TableSet&) = {
    readActivityTables, readFestivalEventTables, readPayEventTables, readScoreEventTables, readServerAgeTables,
    readTaskRunTables,  readThemeTables,         readFriendTables,   readItemTables,
    readAmuletTables,
    readBondTables,
    readEquipmentTables,
    readFashionTables,
    readFightPowerTables,
    readFriendTables,
    readHeroCharacterTables,
    readHeroTables,
    readHeroTrainingTables,
    readItemTables,
    readPetTables,
    readSkillTables,
    readSoulSourceTables,
    readSummonTables,
    readTacticsTables,
    readTalentTables,
    readWarGodTables,
    readAmuletTables, readBondTables,          readEquipmentTables,  readFashionTables,      readFightPowerTables,
    readFriendTables, readHeroCharacterTables, readHeroTables,       readHeroTrainingTables, readItemTables,
    readPetTables,    readSkillTables,         readSoulSourceTables, readSummonTables,       readTacticsTables,
    readTalentTables, readWarGodTables,
    readArenaTables,    readMatchTables,     readEntireWarTables, readAdventureTables, readTeamWarTables,
    readHomeItemTables, readHomesteadTables, readGuildTables,     readFriendTables,    readItemTables,
};

}  // namespace tables
