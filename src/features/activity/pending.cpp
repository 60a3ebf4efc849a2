#include "routes/pending.h"

#include "routes/activity.h"

namespace routes::activity {

void openActivity(int) { pendingScreen(); }
void openActivityPage(const std::string&) { pendingScreen(); }
void openFortuneCat() { pendingScreen(); }
void openDefaultActivity() { pendingScreen(); }
void openFlowerLantern() { pendingScreen(); }
void openNewPlayerOnline() { pendingScreen(); }

}  // namespace routes::activity
