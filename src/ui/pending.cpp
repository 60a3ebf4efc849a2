/*
 * Gives each interface route here a body that only calls `pendingRoute`; texts and callbacks
 * passed in are dropped unused.
 */
#include "routes/pending.h"

#include "routes/ui.h"

namespace routes::ui {

void showTip(const std::string&) { pendingRoute(); }
void showTextNotice(const std::string&) { pendingRoute(); }
void showSingleDialog(const std::string&, std::function<void()>) { pendingRoute(); }
void InitTimer() { pendingRoute(); }

bool isSingleDialogOpen() {
    pendingRoute();
    return false;
}

}  // namespace routes::ui
