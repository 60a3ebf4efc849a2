/*
 * Answers the titles route with the shared pending screen.
 */
#include "routes/pending.h"

#include "routes/titles.h"

namespace routes::titles {

void openTitles() { pendingScreen(); }

}  // namespace routes::titles
