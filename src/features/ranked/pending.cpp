#include "routes/pending.h"

#include "routes/ranked.h"

namespace routes::ranked {

void openRankedMatch() { pendingScreen(); }

}  // namespace routes::ranked
