/*
 * Answers the two purchase calls below with the pending screen and route.
 */
#include "routes/pending.h"

#include "features/buy_resource/purchases.h"
#include "routes/buy_resource.h"

void openPurchaseDialog(BuyResourceId) { pendingScreen(); }
void routes::buy_resource::showNotEnoughVipLevel() { pendingRoute(); }
