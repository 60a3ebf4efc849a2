#include "routes/pending.h"

#include "routes/market.h"

namespace routes::market {

void openMarket(MarketStore, bool) { pendingScreen(); }
void openBlackMarket() { pendingScreen(); }
void showGoToBlackMarket() { pendingRoute(); }

}  // namespace routes::market
