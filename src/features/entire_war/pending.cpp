/*
 * The entire war routes here only hand over to pendingScreen or pendingRoute; openEntireWar also
 * returns false, and enterLevel ignores its argument.
 */
#include "routes/pending.h"

#include "routes/entire_war.h"

namespace routes::entire_war {

bool openEntireWar() {
    pendingScreen();
    return false;
}
void updateActionPoint() { pendingRoute(); }

}  // namespace routes::entire_war

void routes::entire_war::openMilitaryRank() { pendingScreen(); }
void routes::entire_war::openContributionRank() { pendingScreen(); }
void routes::entire_war::enterLevel(int) { pendingScreen(); }
