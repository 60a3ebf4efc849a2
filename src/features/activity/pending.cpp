/*
 * Answers two activity routes through pendingScreen() and pendingRoute(), ignoring the node passed
 * in.
 */
#include "routes/pending.h"

#include "routes/activity.h"

namespace routes::activity {

void showSevendayHero(Node*) { pendingScreen(); }
void updateSevendayHeroSouls(Node*) { pendingRoute(); }

}  // namespace routes::activity
