#include "routes/pending.h"

#include "routes/activity.h"

namespace routes::activity {

void openFortuneCat() { pendingScreen(); }
bool openFlowerLantern() {
    pendingScreen();
    return false;
}
void openNewPlayerOnline() { pendingScreen(); }

}  // namespace routes::activity
