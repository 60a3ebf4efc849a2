/*
 * Forwards two summon routes to shared pending handlers and reports no costless draw.
 */
#include "routes/pending.h"

#include "routes/summon.h"

void routes::summon::openSummon() { pendingScreen(); }
bool routes::summon::hasDrawWithoutCost() { return false; }
void routes::summon::initRecruitModel() { pendingRoute(); }
