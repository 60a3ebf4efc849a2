#include "features/endless/infinite_level_view.h"
#include "features/endless/unlimit_end_layer.h"
#include "routes/endless.h"

namespace routes::endless {

bool openEndlessLevels() {
    InfiniteLevelController::showInfiniteLevelLayer();
    return true;
}

void closeEndlessLevels() { InfiniteLevelController::closeInfiniteLevelLayer(); }

// Over the battle, which it leads out of.
void showEndLayer(const EndlessResult::Reply& result) { make<UnLimitEndLayer>(result)->show(director::runningScene()); }

}  // namespace routes::endless
