#include "features/endless/infinite_level_view.h"
#include "features/endless/unlimit_end_layer.h"
#include "routes/endless.h"

namespace routes::endless {

bool openEndlessLevels() {
    InfiniteLevelController::showInfiniteLevelLayer();
    return true;
}

void closeEndlessLevels() { InfiniteLevelController::closeInfiniteLevelLayer(); }

void showEndLayer(const EndlessResult::Reply& result) { make<UnLimitEndLayer>(result)->show(); }

}  // namespace routes::endless
