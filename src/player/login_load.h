#pragma once

#include "protocol/user_info.h"

// Fills the stores from the login reply, and asks for the stage progress and the arena's attack team.
void loadUserInfo(const GetUserInfo::Reply& login);
