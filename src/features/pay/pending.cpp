/*
 * Forwards the updateVipService route to pendingRoute and does nothing else.
 */
#include "routes/pending.h"

#include "routes/pay.h"

namespace routes::pay {

void updateVipService() { pendingRoute(); }

}  // namespace routes::pay
