/*
 * Tells a tap from a hold on one cell. Touching down starts a timer that opens the tip; lifting or
 * cancelling either closes that tip or counts as a tap.
 */
#include "widgets/hold_tip.h"

#include <memory>

#include "engine/action.h"
#include "engine/widgets/widget.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr double HOLD_SECONDS = 0.2;
constexpr int HOLD_TAG = 7303;

}  // namespace

void holdForItemTip(Widget* cell, int type, int id, std::function<void()> onTap) {
    // Shared because the callbacks outlive this function and must all see the same flag.
    auto held = std::make_shared<bool>(false);
    const auto release = [cell, held, onTap] {
        if (*held) return CardInfoTip::close();
        // Stops the waiting timer, or the tip would open after the finger has left.
        cell->stopActionByTag(HOLD_TAG);
        if (onTap) onTap();
    };
    cell->setTouchEnabled(true);
    cell->setCallbackTotal(
        [cell, held, type, id] {
            *held = false;
            cell->runAction(act::sequence({act::delay(HOLD_SECONDS), act::call([cell, held, type, id] {
                                               *held = true;
                                               const Vec2 centre =
                                                   cell->convertToWorldSpace(cell->getContentSize().center());
                                               CardInfoTip::showItem(type, id, TipMode::Press, centre);
                                           })})
                                .withTag(HOLD_TAG));
        },
        {}, release, release);
}
