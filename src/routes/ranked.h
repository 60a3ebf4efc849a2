#pragma once

namespace routes::ranked {

// Sets the top bar, and leaves the back step to the caller.
void openRankedMatch();

}  // namespace routes::ranked
