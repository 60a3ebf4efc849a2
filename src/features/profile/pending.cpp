/*
 * Sends the openPlayerInfo route to pendingScreen instead of a profile screen.
 */
#include "routes/pending.h"

#include "routes/profile.h"

namespace routes::profile {

void openPlayerInfo() { pendingScreen(); }

}  // namespace routes::profile
