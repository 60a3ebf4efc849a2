/*
 * Opens the player's profile as a screen when the route is called.
 */
#include "features/profile/player_info_layer.h"
#include "routes/profile.h"

namespace routes::profile {

void openPlayerInfo() { openScreen<PlayerInfoLayer>(); }

}  // namespace routes::profile
