#pragma once

#include "base/events.h"

// What the profile raises once the avatar or its border, or the name, has changed.
struct TopMenuIconChanged : helper::NamedEvent<"top_menu_icon_changed"> {};
struct PlayerNickChanged : helper::NamedEvent<"player_nick_changed"> {};

namespace routes::profile {

// The caller has stored the avatars that the player owns.
void openPlayerInfo();

}  // namespace routes::profile
