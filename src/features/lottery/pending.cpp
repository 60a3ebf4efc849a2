#include "routes/pending.h"

#include "routes/lottery.h"

void routes::lottery::setWishingScore(std::int64_t) { pendingRoute(); }
void routes::lottery::updateTimeTreasure() { pendingRoute(); }
