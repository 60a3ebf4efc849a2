#pragma once

#include <string>

namespace routes::login {

// Reports the role to the platform SDK: "EnterServer", "LevelUp".
void sdkSetUserInfo(const std::string& event);

}  // namespace routes::login
