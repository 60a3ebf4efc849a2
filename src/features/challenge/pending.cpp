/*
 * Answers the challenge routes with placeholders: openChallengeHub calls pendingScreen and returns
 * false, the others call pendingRoute.
 */
#include "routes/pending.h"

#include "routes/challenge.h"

namespace routes::challenge {

bool openChallengeHub(int) {
    pendingScreen();
    return false;
}
void enterMode(ChallengeMode, int) { pendingRoute(); }
void UpdateChallengeLayer() { pendingRoute(); }
void updateMoreMode() { pendingRoute(); }

}  // namespace routes::challenge
