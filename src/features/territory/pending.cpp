/*
 * Answers both territory routes with pending handlers; opening always returns false.
 */
#include "routes/pending.h"

#include "routes/territory.h"

void routes::territory::OnSweepUpdata() { pendingRoute(); }
bool routes::territory::openTerritory() {
    pendingScreen();
    return false;
}
