/*
 * Answers three of the bag's routes with the pending screen; refreshing the bag does nothing.
 */
#include "routes/pending.h"

#include "routes/bag.h"

namespace routes::bag {

void openPackage() { pendingScreen(); }
void UpdatePackageLayer() {}
void ShowQuikBuy(QuickBuyOffer) { pendingScreen(); }
void openJumpto(int, int) { pendingScreen(); }

}  // namespace routes::bag
