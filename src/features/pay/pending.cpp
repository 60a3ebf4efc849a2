#include "routes/pending.h"

#include "routes/pay.h"

namespace routes::pay {

void updatePayGoodsLayer(int) { pendingRoute(); }
void updateVipLevel() { pendingRoute(); }
void updateVipExp() { pendingRoute(); }
void updateVipService() { pendingRoute(); }

}  // namespace routes::pay
