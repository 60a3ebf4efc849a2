#pragma once

#include "localserver/session.h"

namespace localserver {

// The floors climbed since the last reset.
int climbedFloors(Session& s);

}  // namespace localserver
