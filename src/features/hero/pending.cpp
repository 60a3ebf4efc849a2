#include "routes/pending.h"

#include "routes/hero.h"

namespace routes::hero {

void openHeroList() { pendingScreen(); }
void openHeroGrowth(int, int) { pendingScreen(); }
void openStrengthenMenu() { pendingScreen(); }
void refreshAfterSweep() { pendingRoute(); }

std::optional<int> getCardID() {
    pendingRoute();
    return {};
}

}  // namespace routes::hero
