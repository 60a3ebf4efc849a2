#pragma once

#include <string>

namespace routes::ranking {

// The leaderboards, over whatever is open.
void openRanks(const std::string& boardKey);
void closeRanks();

}  // namespace routes::ranking
