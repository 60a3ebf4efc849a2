#pragma once

#include "player/modes/opponent.h"

struct RobotLineupRow;
struct StageRecord;

// Opponent records that no server sends.
PVPEnemyModel CovertBotConfigToData(const RobotLineupRow& robot);
// Always five heroes, with id 0 in an empty slot.
PVPEnemyModel createFairPVPTeamInfo(const LineUp& team);

// The territory fights left today.
int getRealTerritoryCount();
// The pass-and-kill resets that the player's VIP level allows in a day.
int cross_fight_reset_times();
// The souls in one guild wish for this hero.
int getOnceWishNum(int cardId);
// Whether every golden egg is still whole.
bool IsEggAllBtn();

std::int64_t calculateBossHp(std::string_view bossId, const StageRecord& stage);
