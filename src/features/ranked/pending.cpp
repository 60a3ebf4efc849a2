#include "routes/pending.h"

#include "routes/ranked.h"

namespace routes::ranked {

void openRankedMatch() { pendingScreen(); }
void showMyFightTeam(const LineUp&) { pendingRoute(); }

}  // namespace routes::ranked
