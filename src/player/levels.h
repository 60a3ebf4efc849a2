#pragma once

#include <cstdint>

#include "base/events.h"
#include "protocol/commands.h"

// Raised when `setLevel` raises the team level, after it is stored: `level` is the level it rose from.
struct TeamLevelRose : helper::NamedEvent<"team_level_rose"> {
    int level = 0;
};
// Raised at the end of every `setLevel`, whether the level changed or not.
struct TeamLevelSet : helper::NamedEvent<"team_level_set"> {};

// The experience that leads from a level to the next.
int getTeamMaxExp(int level);
int getHeroMaxExp(int level);  // 0 past the last level

// Adds team experience. The level rises only when its need is exceeded.
void changeExp(std::int64_t amount);

// Sets the team level, and celebrates a rise.
void setLevel(int level);

struct HeroStatGain {
    std::int64_t hp = 0;
    std::int64_t attack = 0;
    std::int64_t power = 0;
};

// Raises a hero to the level, and tells what that gained.
HeroStatGain addValueOfLevelUp(int cardId, int level);
