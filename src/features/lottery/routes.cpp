#include "features/lottery/gold_egg_layer.h"
#include "features/lottery/magic_pot_layer.h"
#include "features/lottery/playing_main_layer.h"
#include "routes/lottery.h"

void routes::lottery::openGoldEgg() { openScreen<GoldEggLayer>()->showEggLayer(); }
void routes::lottery::openLuckMagicPot() { openScreen<LuckMagicPotLayer>(); }
bool routes::lottery::openPlayHub() {
    make<PlayingMainLayer>()->show();
    return true;
}
