#include "routes/pending.h"

#include "routes/festival.h"

namespace routes::festival {

bool openReuseActivity() {
    pendingScreen();
    return false;
}
void openScoreEvent(int) { pendingScreen(); }
void updateLeft() { pendingRoute(); }

}  // namespace routes::festival
