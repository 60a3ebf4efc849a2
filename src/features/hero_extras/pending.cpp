/*
 * Answers the route to the recommended line-ups with the pending screen.
 */
#include "routes/pending.h"

#include "routes/hero_extras.h"

void routes::hero_extras::openRecommendedLineUps() { pendingScreen(); }
