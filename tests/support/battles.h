#pragma once

#include "desktop/battle/battle_plan.h"
#include "engine/geometry.h"

class Driver;
class Figure;
class Panel;

// A card of the hero table's `id`, as strong as that attack, with five times its attack in health, that share lost.
CardVO card(int id, double attack, double percentLost = 0);
// The largest formations: a team of five with the level's three helpers against four soldiers and a boss, and a
// team of five against five.
BattleSetUp largestBattle(bool againstCards);
// Opens the battle of that set-up, held until `desktopBattle().fightingContinue()` lets it begin.
void runHeld(const BattleSetUp& setUp);

// The name plate over a fighter's figure, shown or not: the one above his feet, nearest to them.
const Panel* plateOf(const Driver& game, const Figure& figure);
Vec2 feetOf(const Figure& figure);
// What a player sees of a fighter's face: the upper half of what he draws, his weapon's reach to either side left out.
Rect faceOf(const Rect& drawn);
// His head as his figure draws it at this moment, in the window's points.
Rect faceOf(const Figure& figure);
