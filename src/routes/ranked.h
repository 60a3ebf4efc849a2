#pragma once

#include "protocol/wire.h"

namespace routes::ranked {

// Sets the top bar, and leaves the back step to the caller: false when it showed nothing.
bool openRankedMatch();
// An open rank-pick screen shows that attack team.
void showMyFightTeam(const LineUp& team);

}  // namespace routes::ranked
