#include "routes/pending.h"

#include "routes/challenge.h"

namespace routes::challenge {

void openChallengeHub(int) { pendingScreen(); }
void enterMode(ChallengeMode, int) { pendingRoute(); }
void UpdateChallengeLayer() { pendingRoute(); }
void updateMoreMode() { pendingRoute(); }

}  // namespace routes::challenge
