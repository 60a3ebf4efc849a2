#include "routes/pending.h"

#include "features/hero/growth/equip_page.h"
#include "routes/hero.h"

HeroEquipPage* createEquipPage(int) {
    pendingScreen();
    return nullptr;
}

namespace routes::hero {

void openHeroList() { pendingScreen(); }
void openSoulSources(int, int) { pendingScreen(); }
void openRecycle(int) { pendingScreen(); }
void openStrengthenMenu() { pendingScreen(); }

}  // namespace routes::hero
