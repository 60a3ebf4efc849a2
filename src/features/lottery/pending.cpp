#include "routes/pending.h"

#include "routes/lottery.h"

void routes::lottery::openTimeLimitGodWill() { pendingScreen(); }
bool routes::lottery::openMonopoly() {
    pendingScreen();
    return false;
}
void routes::lottery::unselectLuckDrawPrize() { pendingRoute(); }
