#include "routes/pending.h"

#include "player/base.h"
#include "routes/lottery.h"

void routes::lottery::openTimeLimitGodWill() { pendingScreen(); }
bool routes::lottery::openMonopoly() {
    pendingScreen();
    return false;
}
void routes::lottery::updateTimeTreasure() { pendingRoute(); }
void routes::lottery::unselectLuckDrawPrize() { pendingRoute(); }
void routes::lottery::openTimeTreasure() { pendingScreen(); }
void routes::lottery::openRedBagRain() {
    qxdata::Base().setMainCityState4RedBagRain(true);
    pendingScreen();
}
void routes::lottery::showRedBagClosed(const CheckRedBagValid::Reply&) { pendingScreen(); }
void routes::lottery::showRedBagOpened(const ReceiveRedBag::Reply&) { pendingScreen(); }
