/*
 * Forwards other features' guide calls to the player's `GuideManager`, looked up afresh on each
 * call since a logout replaces it.
 */
#include "features/guide/guide_manager.h"
#include "routes/guide.h"

void routes::guide::checkGuide() { guideManager().checkGuide(); }

std::optional<Rect> routes::guide::shownTip() { return guideManager().shownTip(); }
// The listener lasts as long as `owner`: once that node is gone, it is dropped uncalled.
void routes::guide::onTipPlaced(Node* owner, std::function<void()> listener) {
    guideManager().onTipPlaced(owner, std::move(listener));
}
std::optional<Rect> routes::guide::shownBanner() { return guideManager().shownBanner(); }
