#pragma once

#include "tables/small_features.h"

// What the bank, the card flip and the lantern guess allow the player now.

int getBankLimit();

CycleState getTurnCardTimeInfo();

struct LanternCycleState : CycleState {
    std::vector<int> openHours;
    int lanternCount = 0;  // how many the player may pick
};
LanternCycleState getMulticolorLanternInfo();

// With the player's own lead hero.
std::vector<RecommendedLineup> getRecommendedLineup();
