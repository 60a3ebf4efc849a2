#pragma once

#include <span>

#include "features/battle/set_up/cards.h"
#include "tables/fight_power.h"

// The steps that all battle entries share.

// Clears the back stack and gives a base message with the player's own values.
FightBaseMsg beginSetUp();
// Starts the battle's scene and forgets the game's.
void startBattle();

enum class WarGodRole { Fights, Rests };
namespace FightManager {
void _pushMyWushenInfo(WarGodRole role);
}  // namespace FightManager
void pushDrops(const ItemTriples& drops);

// What the stronger side's cards gain; nothing for a side that is not the stronger.
CardRatios amplifier(double power, double against, std::span<const PowerBand> bands);

// `builder` goes into the card's values first, then `after`.
void pushOwnTeam(TeamKind team, const CardRatios& builder = {}, const CardRatios& after = {});
// The first hero of each member of the team-war room.
void pushTeamWarCards(const CardRatios& builder, const CardRatios& after = {});
namespace FightManager {
// Each hero enters with the hit points that the adventure has left it. Empty slots are skipped.
void _pushQiYuMyTeamInfo(double enemyPower, const CardRatios& after, bool remembersFullHp);
}  // namespace FightManager
LineUp adventureTeam();
CardRatios arsenalBuffs();
