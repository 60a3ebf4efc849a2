/*
 * Both festival routes go straight to shared pending handlers, ignoring arguments.
 */
#include "routes/pending.h"

#include "routes/festival.h"

namespace routes::festival {

void openScoreEvent(int) { pendingScreen(); }
void updateLeft() { pendingRoute(); }

}  // namespace routes::festival
