#pragma once

namespace routes::fair_pvp {

// With the player's fair team, or the draft while the run has none. It sets the top bar, and leaves the back step to
// the caller: false when it showed nothing.
bool openFairChallengeReady();
// The draft, for a player without a fair team. The same as above.
bool openFairChallenger();

}  // namespace routes::fair_pvp
