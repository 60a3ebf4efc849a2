#pragma once

#include <string>

namespace routes::ranking {

// The leaderboards, over whatever is open. False when they could not be shown.
bool openRanks(const std::string& boardKey);
void closeRanks();

}  // namespace routes::ranking
