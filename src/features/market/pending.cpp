/*
 * Both black market entry points forward to the shared pending helpers.
 */
#include "routes/pending.h"

#include "routes/market.h"

namespace routes::market {

void openBlackMarket() { pendingScreen(); }
void showGoToBlackMarket() { pendingRoute(); }

}  // namespace routes::market
