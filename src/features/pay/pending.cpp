#include "routes/pending.h"

#include "routes/pay.h"

namespace routes::pay {

void openInsurance() { pendingScreen(); }
void updateVipService() { pendingRoute(); }
void showPoster() { pendingRoute(); }

}  // namespace routes::pay
