#pragma once

#include <string>

#include "protocol/session.h"

namespace routes::login {

// Reports the role to the platform SDK: "EnterServer", "LevelUp".
void sdkSetUserInfo(const std::string& event);

// Who is playing, as the platform SDK knows it.
UserInfo GetUserInfo();

// The dialog whose button leaves for the update.
void showResVersionTooLow();

}  // namespace routes::login
