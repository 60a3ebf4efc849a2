#pragma once

// Each makes its screen anew.
void openTeamWarLobby();
void openTeamWarReadyRoom();
void openTeamWarLevelChoice();

// Does nothing while it is closed.
void closeTeamWarPasswordEntry();

inline constexpr const char* TEAM_WAR_TITLE = "ui_main/common_btn/biaoti_tiaozhan.png";
