/*
 * Answers the arena routes without opening an arena screen: each one calls pendingScreen or
 * pendingRoute, and those with a result return false or 0.
 */
#include "routes/pending.h"

#include "routes/arena.h"

bool routes::arena::openArena() {
    pendingScreen();
    return false;
}
void routes::arena::showNewBest() { pendingRoute(); }
void routes::arena::markNewBest(const ArenaResult::Reply&) { pendingRoute(); }
void routes::arena::showEnemyTip(const OpponentRecord&, Vec2) { pendingScreen(); }
int routes::arena::getRemainTime() {
    pendingRoute();
    return 0;
}
void routes::arena::openBattleRecord(int) { pendingScreen(); }
void routes::arena::openLogRecord(const std::string&) { pendingScreen(); }
