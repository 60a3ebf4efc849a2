/*
 * Tells a hold from a tap on one widget: a press starts a delayed action that opens the tip,
 * drifting away stops that action, and a release or cancel stops it and closes the tip.
 */
#include "widgets/amulet_tip.h"

#include <cmath>

#include "engine/widgets/widget.h"
#include "routes/hero_extras.h"

namespace {

constexpr double HOLD_SECONDS = 0.5;
constexpr int HOLD_TAG = 11111;
constexpr double DRIFT_LIMIT = 4;

bool isNear(Vec2 began, Vec2 now) {
    // Flooring comes before the absolute value, so differences from -3 up to just under 4 count as
    // near: 3.9 floors to 3, but -3.1 to -4.
    return std::abs(std::floor(began.x - now.x)) < DRIFT_LIMIT && std::abs(std::floor(began.y - now.y)) < DRIFT_LIMIT;
}

}  // namespace

void showAmuletTip(Widget* widget, std::int64_t uniqueId, std::function<void(std::int64_t)> onTap) {
    // The callbacks capture by value, so they share this flag through a pointer; each press resets
    // it.
    const auto wasHeld = std::make_shared<bool>(false);
    const auto hold = [=] {
        *wasHeld = true;
        routes::hero_extras::openAmuletTip(uniqueId);
    };
    const auto press = [=] {
        *wasHeld = false;
        widget->runAction(act::sequence({act::delay(HOLD_SECONDS), act::call(hold)}).withTag(HOLD_TAG));
    };
    const auto drift = [=] {
        if (!isNear(widget->getBeginPos(), widget->getMovePos())) widget->stopActionByTag(HOLD_TAG);
    };
    const auto cancel = [=] {
        widget->stopActionByTag(HOLD_TAG);
        routes::hero_extras::closeAmuletTip();
    };
    const auto release = [=] {
        cancel();
        if (onTap && !*wasHeld && isNear(widget->getBeginPos(), widget->getEndPos())) onTap(uniqueId);
    };
    widget->setCallbackTotal(press, drift, release, cancel);
}
