#include "routes/pending.h"

#include "routes/fair_pvp.h"

namespace routes::fair_pvp {

void openFairChallengeReady() { pendingScreen(); }

}  // namespace routes::fair_pvp
