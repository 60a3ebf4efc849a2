/*
 * Answers the homestead routes with pendingScreen or pendingRoute alone; it defines the same
 * functions as routes.cpp, so link only one.
 */
#include "routes/pending.h"

#include "routes/homestead.h"

namespace routes::homestead {

void openHomestead(HomePage) { pendingScreen(); }
void visitHomestead(const PlayerKey&) { pendingScreen(); }
void openVisitRewards() { pendingScreen(); }
void checkChatRedPoint() { pendingRoute(); }
void updateMainInfo() { pendingRoute(); }

}  // namespace routes::homestead
