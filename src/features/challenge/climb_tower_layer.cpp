#include "features/challenge/climb_tower_layer.h"

#include "routes/pending.h"

void openClimbTower() { pendingScreen(); }
