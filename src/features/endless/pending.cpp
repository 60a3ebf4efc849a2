#include "routes/pending.h"

#include "routes/battle.h"
#include "routes/endless.h"

void routes::endless::openEndlessLevels() { pendingScreen(); }
void routes::endless::closeEndlessLevels() { pendingRoute(); }
void routes::endless::showEndLayer(const EndlessResult::Reply&) {
    pendingRoute();
    routes::battle::fightingOver();
}

void routes::endless::markNewBest(const EndlessResult::Reply&) { pendingRoute(); }
