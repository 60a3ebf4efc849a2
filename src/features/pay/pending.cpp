#include "routes/pending.h"

#include "routes/pay.h"

namespace routes::pay {

void openPayLayer() { pendingScreen(); }
void openVipLayer(std::optional<int>) { pendingScreen(); }
void showPayLayer() { pendingRoute(); }
void openFirstPay() { pendingScreen(); }
void openInsurance() { pendingScreen(); }
void updatePayGoodsLayer(int) { pendingRoute(); }
void updateVipLevel() { pendingRoute(); }
void updateVipExp() { pendingRoute(); }
void updateVipService() { pendingRoute(); }
void openLimitGift() { pendingScreen(); }
void openSilkbag() { pendingScreen(); }
void openMonthlyCard() { pendingScreen(); }
void showPoster() { pendingRoute(); }

}  // namespace routes::pay
