/*
 * Answers the endless routes through pendingScreen and pendingRoute; opening returns false, and
 * showEndLayer goes straight on to fightingOver.
 */
#include "routes/pending.h"

#include "routes/battle.h"
#include "routes/endless.h"

bool routes::endless::openEndlessLevels() {
    pendingScreen();
    return false;
}
void routes::endless::closeEndlessLevels() { pendingRoute(); }
void routes::endless::showEndLayer(const EndlessResult::Reply&) {
    pendingRoute();
    routes::battle::fightingOver();
}

void routes::endless::markNewBest(const EndlessResult::Reply&) { pendingRoute(); }
