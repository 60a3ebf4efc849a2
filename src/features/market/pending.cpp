#include "routes/pending.h"

#include "routes/market.h"

namespace routes::market {

void openMarket(MarketStore, bool) { pendingScreen(); }
void openBlackMarket() { pendingScreen(); }

}  // namespace routes::market
