#include "routes/pending.h"

#include "routes/buy_resource.h"

namespace routes::buy_resource {

PurchaseOffer createBuyResource(BuyResourceId) {
    pendingRoute();
    return PurchaseOffer::Refused;
}

void showNotEnoughVipLevel() { pendingRoute(); }

}  // namespace routes::buy_resource
