#pragma once

#include "localserver/session.h"

namespace localserver {

// The avatar picture and frame that the player chose, which other players see beside the player's name.
struct AvatarLooks {
    int icon = 0;
    int border = 0;
};

AvatarLooks ownLooks(Session& s);

}  // namespace localserver
