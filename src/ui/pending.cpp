#include "routes/pending.h"

#include "routes/ui.h"

namespace routes::ui {

void showTip(const std::string&) { pendingRoute(); }
void showTextNotice(const std::string&) { pendingRoute(); }
void showSingleDialog(const std::string&, std::function<void()>) { pendingRoute(); }
void InitTimer() { pendingRoute(); }
void playEffect(const std::string&) { pendingRoute(); }
void showWaitPanel(double, int) { pendingRoute(); }
void closeWaitPanel() { pendingRoute(); }
void showReConnectTip(const std::string&, std::function<void()>) { pendingRoute(); }
void closeReConnectTip() { pendingRoute(); }

bool isSingleDialogOpen() {
    pendingRoute();
    return false;
}

}  // namespace routes::ui
