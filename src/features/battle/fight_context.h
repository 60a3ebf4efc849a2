#pragma once

#include "base/found.h"
#include "player/teams.h"

struct AdventureNodeRow;
struct WarCity;

// What the set-up, the battle's end and the result screens all read of the fight at hand.

inline constexpr int TREASURE_GUARD_EVENT = 12;

Record<WarCity> foughtWarCity();
// Whether the nation-war level is one whose boss all players wear down together.
bool foughtWarCityHasSharedBoss();
AdventureNodeRow& foughtAdventureNode();
// The percentage that the enemy at a position, from 1, lost in earlier attempts.
std::int64_t& storedEnemyLoss(int position);
std::int64_t& storedBossLoss();

// Arena, ranked, fair, guild-war and pass-and-kill starts are not saved.
bool canFightAgain();
