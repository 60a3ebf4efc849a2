#pragma once

#include <string>

namespace routes::adventure {

// 1 is the daily adventure, 2 that of a treasure map.
void openAdventureBoard(int type);

}  // namespace routes::adventure
