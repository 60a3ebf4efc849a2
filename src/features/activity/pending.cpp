#include "routes/pending.h"

#include "routes/activity.h"

namespace routes::activity {

bool openActivity(int) {
    pendingScreen();
    return false;
}
bool openActivityPage(const std::string&) {
    pendingScreen();
    return false;
}
void openFortuneCat() { pendingScreen(); }
bool openDefaultActivity() {
    pendingScreen();
    return false;
}
bool openFlowerLantern() {
    pendingScreen();
    return false;
}
void openNewPlayerOnline() { pendingScreen(); }
void updateRedPoint() { pendingRoute(); }

}  // namespace routes::activity
