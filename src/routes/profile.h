#pragma once

namespace routes::profile {

// The caller has stored the avatars that the player owns.
void openPlayerInfo();

}  // namespace routes::profile
