#pragma once

#include "localserver/session.h"

namespace localserver {

// The order of the furthest camp taken, 0 for none.
int furthestCampTaken(Session& s);

}  // namespace localserver
