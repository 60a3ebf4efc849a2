#pragma once

#include <cstdint>

// What the replies to upgrades and to rebirths both do to a hero.

// Empties the material slots, opens the skills that the colour allows, and works out the talents again.
void UpdateHeroColor(int cardId, int color);

// Also redraws the growth screen. With `notice` a rise floats its gains.
void UpdateHeroLevel(int cardId, int level, std::int64_t exp, bool notice);
