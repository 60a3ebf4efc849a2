#pragma once

#include "protocol/fight.h"

namespace routes::arena {

// The arena screen shows its new-best popup when it next opens.
void markNewBest(const ArenaResult::Reply& result);

}  // namespace routes::arena
