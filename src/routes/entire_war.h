#pragma once

namespace routes::entire_war {

// Sets the top bar, and leaves the back step to the caller.
void openEntireWar();
void openMilitaryRank();

}  // namespace routes::entire_war
