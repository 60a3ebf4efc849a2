#include "features/adventure/board_layer.h"
#include "routes/adventure.h"

namespace routes::adventure {

void openAdventureBoard(int type) { QiyuMainLayer::open(type); }

}  // namespace routes::adventure
