/*
 * Defines four refresh calls of routes::city, each of which only calls pendingRoute().
 */
#include "routes/pending.h"

#include "routes/city.h"

namespace routes::city {

void updateSilkbagBtn() { pendingRoute(); }
void updateLimitGift() { pendingRoute(); }
void updateTopicBtn() { pendingRoute(); }
void updateMailCircle() { pendingRoute(); }

}  // namespace routes::city
