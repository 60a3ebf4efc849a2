/*
 * Forwards both pass-kill routes to the pending calls; opening returns false.
 */
#include "routes/pending.h"

#include "routes/pass_kill.h"

namespace routes::pass_kill {

bool openPassKill() {
    pendingScreen();
    return false;
}

void UpdatePassKillLayer() { pendingRoute(); }

}  // namespace routes::pass_kill
