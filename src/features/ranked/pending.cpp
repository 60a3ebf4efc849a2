/*
 * Answers both ranked routes with pending calls; openRankedMatch also returns false.
 */
#include "routes/pending.h"

#include "routes/ranked.h"

namespace routes::ranked {

bool openRankedMatch() {
    pendingScreen();
    return false;
}
void showMyFightTeam(const LineUp&) { pendingRoute(); }

}  // namespace routes::ranked
