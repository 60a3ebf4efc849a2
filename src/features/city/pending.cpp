#include "routes/pending.h"

#include "routes/city.h"

namespace routes::city {

void jumpToUI(int, const JumpParams&) { pendingScreen(); }
void pushBackStep(std::function<void()>) { pendingRoute(); }
void restartBackSteps(std::function<void()>) { pendingRoute(); }
void clearBackSteps() { pendingRoute(); }
void openMainCity() { pendingRoute(); }
void updateWhenShow() { pendingRoute(); }
void showSmallTopMenu(const std::string&) { pendingRoute(); }
void showBigTopMenu() { pendingRoute(); }
void showHomeTopMenu() { pendingRoute(); }
void showBackOnlyTopMenu() { pendingRoute(); }
void updateTopMenuLevel() { pendingRoute(); }
void updateSilkbagBtn() { pendingRoute(); }
void updateLimitGift() { pendingRoute(); }
void updateTopicBtn() { pendingRoute(); }

}  // namespace routes::city
