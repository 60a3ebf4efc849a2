#include "routes/pending.h"

#include "routes/city.h"

namespace routes::city {

void jumpToUI(int, int) { pendingScreen(); }
void pushBackStep(std::function<void()>) { pendingRoute(); }
void showSmallTopMenu(const std::string&) { pendingRoute(); }

}  // namespace routes::city
