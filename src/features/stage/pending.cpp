/*
 * Every stage route here drops its arguments, so openMap never calls its callback, and ends in
 * pendingScreen or pendingRoute.
 */
#include "routes/pending.h"

#include "routes/stage.h"

namespace routes::stage {

void openMap(std::optional<int>, std::optional<int>, const std::function<void()>&) { pendingScreen(); }
void AutoToPass(int) { pendingScreen(); }
void hideStageButtons() { pendingRoute(); }
void showStageButtons() { pendingRoute(); }
void showMode(int) { pendingRoute(); }
void showBattleReady(const BattleReadyOptions&) { pendingScreen(); }

void openSweep(const SweepTarget&) { pendingScreen(); }

}  // namespace routes::stage
