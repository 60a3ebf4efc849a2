/*
 * Answers both ways into the fair arena with the pending screen and false.
 */
#include "routes/pending.h"

#include "routes/fair_pvp.h"

namespace routes::fair_pvp {

bool openFairChallengeReady() {
    pendingScreen();
    return false;
}

bool openFairChallenger() {
    pendingScreen();
    return false;
}

}  // namespace routes::fair_pvp
