#include "features/lottery/gold_egg_layer.h"
#include "features/lottery/magic_pot_layer.h"
#include "features/lottery/playing_main_layer.h"
#include "features/lottery/wishing_layer.h"
#include "routes/lottery.h"

void routes::lottery::openGoldEgg() { openScreen<GoldEggLayer>()->showEggLayer(); }
void routes::lottery::openLuckMagicPot() { openScreen<LuckMagicPotLayer>(); }
bool routes::lottery::openPlayHub() {
    make<PlayingMainLayer>()->show();
    return true;
}
void routes::lottery::openWishingCelebration() { openScreen<WishingCelebrationLayer>(); }
void routes::lottery::openWishTree() { openScreen<WishingCelebrationLayer>()->jumpToPanel(2); }
void routes::lottery::setWishingScore(std::int64_t score) {
    if (auto* celebration = WishingCelebrationLayer::find()) celebration->setScore(score);
}
