#include "routes/pending.h"

#include "routes/market.h"

namespace routes::market {

bool openMarket(MarketStore, bool) {
    pendingScreen();
    return false;
}
void openBlackMarket() { pendingScreen(); }
void showGoToBlackMarket() { pendingRoute(); }

}  // namespace routes::market
