#pragma once

// The team war's badges. Its entry and exit are in routes/team_war.h.

inline constexpr int TEAM_WAR_LEVELS = 5;

bool checkTeamWarRed();
// Main fights are left today.
bool checkTeamWarFightCount();
// A level was passed and none of its cards turned.
bool checkTeamWarLevelReward();
// More tokens are held than a draw costs.
bool checkTeamWarFriendshipPrecious();
