#include "routes/pending.h"

#include "routes/hero_extras.h"

namespace routes::hero_extras {

void openTactics() { pendingScreen(); }

}  // namespace routes::hero_extras
