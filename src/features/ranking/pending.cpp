#include "routes/pending.h"

#include "routes/ranking.h"

namespace routes::ranking {

void openRanks(const std::string&) { pendingScreen(); }
void closeRanks() { pendingRoute(); }

}  // namespace routes::ranking
