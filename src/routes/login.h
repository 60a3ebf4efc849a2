#pragma once

#include <string>

#include "protocol/session.h"

namespace routes::login {

// Reports the role to the platform SDK: "EnterServer", "LevelUp".
void sdkSetUserInfo(const std::string& event);

// Registers the voice and pay callbacks with the platform.
void initPlatformSdk();

// Who is playing, as the platform SDK knows it.
UserInfo GetUserInfo();

// Reads the player's data afresh, as the login does, and then opens the city on it; nothing before a login.
void readPlayerDataAgain();

// The dialog whose button leaves for the update.
void showResVersionTooLow();

// Back to the start scene: with the account logged out of the platform, and with it kept.
void gameLogout();
void gameChangeServer();

// The role creation's two screens, alone, for the developer's start-up.
void openCreateRoleLayer();
void openSelectLeadCardLayer();

}  // namespace routes::login
