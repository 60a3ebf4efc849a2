/*
 * Answers the ranking routes with the pending calls; openRanks reports false.
 */
#include "routes/pending.h"

#include "routes/ranking.h"

namespace routes::ranking {

bool openRanks(const std::string&) {
    pendingScreen();
    return false;
}
void closeRanks() { pendingRoute(); }

}  // namespace routes::ranking
