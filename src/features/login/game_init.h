#pragma once

#include "protocol/user_info.h"

namespace GameInit {

// Turns the login reply into the player's state, and asks for what it does not carry.
void initAll(const GetUserInfo::Reply& login);

void sendHomeMessage();

}  // namespace GameInit
