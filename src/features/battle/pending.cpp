/*
 * Answers the routes for victory and PvP results with the pending screen.
 */
#include "routes/pending.h"

#include "routes/battle.h"

void routes::battle::showVictory(FightWinRecord) { pendingScreen(); }
void routes::battle::showPvpVictory(SettlementType) { pendingScreen(); }
void routes::battle::showPvpDefeat(SettlementType) { pendingScreen(); }
