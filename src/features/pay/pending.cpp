#include "routes/pending.h"

#include "routes/pay.h"

namespace routes::pay {

void openFirstPay() { pendingScreen(); }
void openInsurance() { pendingScreen(); }
void updateVipService() { pendingRoute(); }
void openLimitGift() { pendingScreen(); }
void openMonthlyCard() { pendingScreen(); }
void showPoster() { pendingRoute(); }

}  // namespace routes::pay
