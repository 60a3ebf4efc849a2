#pragma once

#include "localserver/session.h"

namespace localserver {

// The floors climbed since the last reset.
int climbedFloors(Session& s);
// The best floor ever cleared, which no reset takes away.
int bestTowerFloor(Session& s);

}  // namespace localserver
