#include "routes/pending.h"

#include "routes/activity.h"

namespace routes::activity {

void openActivity(int) { pendingScreen(); }
void openActivityPage(const std::string&) { pendingScreen(); }
void openFortuneCat() { pendingScreen(); }

}  // namespace routes::activity
