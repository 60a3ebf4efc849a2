#include "routes/pending.h"

#include "routes/bag.h"

namespace routes::bag {

void openPackage() { pendingScreen(); }
void ShowQuikBuy(QuickBuyOffer) { pendingScreen(); }

}  // namespace routes::bag
