/*
 * Answers a request for the equipment page with `pendingScreen` and null.
 */
#include "routes/pending.h"

#include "features/hero/growth/equip_page.h"

HeroEquipPage* createEquipPage(int) {
    pendingScreen();
    return nullptr;
}
