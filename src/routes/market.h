#pragma once

class Node;

enum class MarketStore { Grocery, Trial, Arena, PassKill, Territory, Guild };

namespace routes::market {

// "Shop_Layer". It sets the top bar, and leaves the back step to the caller: false when it showed nothing.
bool openMarket(MarketStore store, bool hideOtherStores = false);
void openBlackMarket();
// Tells that the black market has opened, and offers the way there.
void showGoToBlackMarket();
// Its stall, for the main city to place.
Node* createBlackMarketStall();

}  // namespace routes::market
