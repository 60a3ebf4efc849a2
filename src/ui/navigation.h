#pragma once

#include <string>

#include "protocol/jump_ids.h"
#include "routes/city.h"

using routes::city::jumpToUI;

// The FunctionId that a jump needs; 0 for none.
int functionOfJump(int jumpType);

// Jumps, or tells the player that the feature is locked and gives false.
bool dealJump(int jumpType, const JumpParams& parameters = {});

// Opens the leaderboards over the screen of `sourceJumpType`, whose top bar returns with the back button.
// The boards: "power_day", "unlimit_day", "pvp_now", "guild_now", "tower_now".
void showRankUI(int sourceJumpType, const std::string& boardKey = "power_day");
