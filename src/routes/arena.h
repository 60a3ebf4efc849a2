#pragma once

#include "protocol/fight.h"

namespace routes::arena {

// "PVP_MAIN", over the challenge hub. The caller sets the back step.
void openArena();

// The popup of a new best rank, if one waits; it is shown once.
void showNewBest();

// The arena screen shows its new-best popup when it next opens.
void markNewBest(const ArenaResult::Reply& result);

}  // namespace routes::arena
