#pragma once

namespace routes::entire_war {

// Sets the top bar, and leaves the back step to the caller: false when it showed nothing.
bool openEntireWar();
void openMilitaryRank();

// An open map shows the action points again.
void updateActionPoint();

}  // namespace routes::entire_war
