#include "base/state.h"
#include "engine/scheduler.h"
#include "routes/ui.h"
#include "ui/game_notice.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

namespace {

// The place for periodic red-dot checks. There are none: each screen keeps its own dots up to date.
struct ZEKCircle {
    static constexpr Scope scope = Scope::Process;
    scheduler::Id tick = scheduler::every(1, [] {});
};

}  // namespace

namespace routes::ui {

void showTip(const std::string& text) { helper::CommonTip::show(text); }
void showTextNotice(const std::string& text) { GameNotice::ShowTextNotice(text); }

void showSingleDialog(const std::string& text, std::function<void()> onButton) {
    helper::Dialog::ShowSingle(text, std::move(onButton));
}
bool isSingleDialogOpen() { return isLayerExist(QUICK_DIALG_TAG); }

void InitTimer() { state<ZEKCircle>(); }

}  // namespace routes::ui
