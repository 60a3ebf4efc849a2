#include "routes/pending.h"

#include "base/log.h"
#include "base/text.h"
#include "routes/ui.h"

void pendingRoute(std::source_location route) { debug_log("not available yet", route.function_name()); }

void pendingScreen(std::source_location route) {
    vip_log("not available yet", route.function_name());
    routes::ui::showTip(textByKey("feature_not_available"));
}
