#include "base/text.h"
#include "features/lottery/gold_egg_layer.h"
#include "features/lottery/magic_pot_layer.h"
#include "features/lottery/playing_main_layer.h"
#include "features/lottery/wishing_layer.h"
#include "player/events/open_activities.h"
#include "routes/lottery.h"
#include "ui/game_notice.h"

// The city's button may outlast the event's window, as when the day turned while the city was shown.
void routes::lottery::openGoldEgg() {
    if (getEggActivityOpen() == 0) return GameNotice::ShowTextNotice(textByKey("activity_text_9"));
    openScreen<GoldEggLayer>()->showEggLayer();
}
void routes::lottery::openLuckMagicPot() { openScreen<LuckMagicPotLayer>(); }
bool routes::lottery::openPlayHub() {
    make<PlayingMainLayer>()->show();
    return true;
}
void routes::lottery::openWishingCelebration() { openScreen<WishingCelebrationLayer>(); }
void routes::lottery::openWishTree() { openScreen<WishingCelebrationLayer>()->jumpToPanel(2); }
