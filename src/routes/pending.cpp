#include "routes/pending.h"

#include <utility>

#include "base/log.h"
#include "base/state.h"
#include "base/text.h"
#include "engine/director.h"
#include "routes/ui.h"

namespace {

// When the tip for a screen still to come was last shown.
struct PendingTip {
    double shownAt = -1;
};

}  // namespace

void pendingRoute(std::source_location route) { debug_log("not available yet", route.function_name()); }

// A control that opens a hub and a page of it, both still to come, says so once.
void pendingScreen(std::source_location route) {
    vip_log("not available yet", route.function_name());
    if (std::exchange(state<PendingTip>().shownAt, director::elapsed()) == director::elapsed()) return;
    routes::ui::showTip(textByKey("feature_not_available"));
}
