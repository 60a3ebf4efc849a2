#include "features/lottery/gold_egg_layer.h"
#include "routes/lottery.h"

void routes::lottery::openGoldEgg() { openScreen<GoldEggLayer>()->showEggLayer(); }
