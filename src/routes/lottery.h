#pragma once

#include <cstdint>

#include "protocol/red_bag.h"

namespace routes::lottery {

void openGoldEgg();
void openTimeLimitGodWill();
// The wishing celebration on its day panel, from the city's button; on its wish panel, from the jump.
void openWishingCelebration();
void openWishTree();
// Both leave the back step to the caller, and are false when they showed nothing.
bool openMonopoly();
bool openPlayHub();

// An open lucky draw drops the selection of its prize list.
void unselectLuckDrawPrize();

// An open treasure dig shows the day's data again.
void updateTimeTreasure();

// From their buttons in the main city. The red envelopes open at their rain page, and `Base` keeps that they were
// opened from the city.
void openTimeTreasure();
void openRedBagRain();
void openLuckMagicPot();

// The detail of a red envelope: closed, with whether it can be opened, or opened, with who took what.
void showRedBagClosed(const CheckRedBagValid::Reply& check);
void showRedBagOpened(const ReceiveRedBag::Reply& opened);

}  // namespace routes::lottery
