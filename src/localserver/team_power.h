#pragma once

#include <span>

#include "protocol/player_card.h"
#include "protocol/pvp_blocks.h"

// Other players' and robots' fight power, on the game's own formula: what the client shows for a team of its own is
// what a team of the same growth is worth here.
namespace localserver {

// A hero grown as the sample world's players grow theirs: a colour for each five levels, a star for each eighteen.
HeroSummary grownHero(int cardId, int level);

// A hero as its owner fields it: skills a little below its level, and equipment grown with the hero.
OpponentHeroRow fieldedHero(const HeroSummary& hero);

// The hero's attributes from its level, star, colour and equipment, and its skill levels, at the game's weights.
std::int64_t heroPower(const OpponentHeroRow& hero);

// A played account's team: its fielded heroes, and what the account adds beyond what a fielded row carries.
std::int64_t teamPower(std::span<const OpponentHeroRow> team);
std::int64_t teamPower(std::span<const HeroSummary> team);

}  // namespace localserver
