/*
 * Moves and animates the city's red bag button, which rests at a home place in the left panel and
 * flies to the window's middle while a rain wave calls it. Both update methods first bring the
 * button to a standstill through stopRedBag, then start the wiggle afresh. The heading they share
 * is set only while a wave calls, and it decides whether stopping the button also carries its
 * flight on.
 */
#include <algorithm>
#include <ranges>

#include "base/server_time.h"
#include "features/city/main_city_layer.h"
#include "host/review_mode.h"
#include "player/base.h"

namespace {

constexpr Vec2 HOME_PLACE{233, 260};
constexpr double HOME_SCALE = 0.6;
constexpr double CALLING_SCALE = 1.2;
constexpr int WAVES_PER_DAY = 4;
constexpr int WAVE_TAKEN = 2;
constexpr int FLIGHT_TAG = 1;
constexpr double FLIGHT_SECONDS = 1;  // to the middle

void standStill(Node& button) {
    button.stopAllActions();
    button.setScale(HOME_SCALE);
    button.setRotation(0);
}

// Adds a loop without stopping an earlier one, so callers still the button first. The swings add
// up to zero, so each round ends upright; at scale 0.6 the pulse peaks at 0.78.
void wiggle(Node& button, double scale) {
    const auto swing = [](double seconds, double by) { return act::easeSineInOut(act::rotateBy(seconds, by)); };
    const Action pulse = act::sequence({act::scaleTo(0.1, 1.3 * scale), act::scaleTo(0.1, scale)});
    button.setVisible(true);
    button.setScale(scale);
    button.runAction(act::repeatForever(
        act::sequence({act::delay(0.5), swing(0.05, -10), swing(0.1, 20), swing(0.1, -20), swing(0.1, 20),
                       swing(0.1, -20), swing(0.05, 10), act::delay(0.3), pulse, pulse})));
}

bool isWaitingForPlayer(const RedBagRainEntry& wave) {
    const Timestamp now = getServerTime();
    return wave.startTime <= now && now <= wave.endTime && wave.state != WAVE_TAKEN;
}

}  // namespace

// A flight cut short by a later rule goes on where it was going, in what was left of its time, rather than leaping
// there: in the city's first second the envelope list's reply cut short the rain's call.
void MainCityLayer::stopRedBag() {
    // Read before standStill, which stops every action, the flight included.
    const bool flying = static_cast<bool>(button_redbag->getActionByTag(FLIGHT_TAG));
    standStill(*button_redbag);
    if (!redBagHeading_) return;
    const double whole = (*redBagHeading_ - redBagFrom_).length();
    // With 300 of 400 units still to go, the flight gets 0.75 seconds; a flight of no length gets
    // zero instead of a division by zero.
    const double left = whole > 0 ? (*redBagHeading_ - button_redbag->getPosition()).length() / whole : 0;
    if (flying) return flyRedBag(FLIGHT_SECONDS * left);
    button_redbag->setPosition(*redBagHeading_);
}

void MainCityLayer::flyRedBag(double seconds) {
    button_redbag->stopActionByTag(FLIGHT_TAG);
    button_redbag->runAction(act::moveTo(seconds, *redBagHeading_).withTag(FLIGHT_TAG));
}

void MainCityLayer::updateRedBagRain_main() {
    if (sdk::GetIOSDebug()) return;
    stopRedBag();
    const auto& waves = qxdata::Base().getRedBagRainList();
    if (waves.empty()) return;
    const bool calls = !qxdata::Base().getMainCityState4RedBagRain() &&
                       std::ranges::any_of(waves | std::views::take(WAVES_PER_DAY), isWaitingForPlayer);
    wiggle(*button_redbag, calls ? CALLING_SCALE : HOME_SCALE);
    if (!calls) {
        redBagHeading_.reset();
        // stopRedBag may just have resumed the flight, which would pull the button away from home
        // again.
        button_redbag->stopActionByTag(FLIGHT_TAG);
        return button_redbag->setPosition(HOME_PLACE);
    }
    redBagHeading_ = panel_left->convertToNodeSpace(director::visibleRect().center());
    redBagFrom_ = button_redbag->getPosition();
    flyRedBag(FLIGHT_SECONDS);
}

// Called to the middle, it stays at the middle of a window that is resized, in flight or waiting there.
void MainCityLayer::keepRedBagInTheMiddle() {
    if (!redBagHeading_) return;
    // A running flight would overwrite the new position with steps toward the old middle.
    button_redbag->stopActionByTag(FLIGHT_TAG);
    redBagHeading_ = panel_left->convertToNodeSpace(director::visibleRect().center());
    button_redbag->setPosition(*redBagHeading_);
}

// Built from the resting place and scale, not the live button, so it stays the same while the bag
// pulses or is away.
Rect MainCityLayer::redBagHome() const {
    const Size size = button_redbag->getContentSize() * HOME_SCALE;
    return panel_left->toWorld().apply(Rect(HOME_PLACE - size.center(), size));
}

void MainCityLayer::updateRedBag() {
    if (sdk::GetIOSDebug()) return;
    stopRedBag();
    const bool hasUntaken = std::ranges::any_of(qxdata::Base().getRedBagList(), [](auto& bag) { return !bag.second; });
    if (hasUntaken || !qxdata::Base().getRedBagRainList().empty()) wiggle(*button_redbag, HOME_SCALE);
}
