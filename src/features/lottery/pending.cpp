/*
 * Unselecting a luck-draw prize does nothing here beyond calling pendingRoute.
 */
#include "routes/pending.h"

#include "routes/lottery.h"

void routes::lottery::unselectLuckDrawPrize() { pendingRoute(); }
