/*
 * Opens the adventure board for the type given to the route.
 */
#include "features/adventure/board_layer.h"
#include "routes/adventure.h"

namespace routes::adventure {

void openAdventureBoard(int type) { QiYuMainLayer::open(type); }

}  // namespace routes::adventure
