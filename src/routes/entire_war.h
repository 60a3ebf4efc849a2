#pragma once

namespace routes::entire_war {

// Sets the top bar, and leaves the back step to the caller: false when it showed nothing.
bool openEntireWar();
void openMilitaryRank();
// The ranking of contributions to the nation war.
void openContributionRank();
// Enters city `level` of the map, which first checks that the city before it is won.
void enterLevel(int level);

// An open map shows the action points again.
void updateActionPoint();

}  // namespace routes::entire_war
