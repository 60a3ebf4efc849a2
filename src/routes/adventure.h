#pragma once

#include <string>

namespace routes::adventure {

// 1 is the daily adventure, 2 that of a treasure map.
void openAdventureBoard(int type);

void closeEventPanel(const std::string& registryName);

}  // namespace routes::adventure
