/*
 * Plays short animations on nodes that the caller already has. The looping effects get their
 * drawing from `effectFor` and hang it over the node's middle as a named child, while the cloud,
 * the flash and the bar run actions on the node itself. `commonBang` only builds its action. A
 * `done` callback comes last in its sequence and may be left out.
 */
#include "ui/small_effects.h"

#include <cmath>

#include "base/lists.h"
#include "base/number.h"
#include "engine/effect.h"
#include "engine/widgets/bars.h"

namespace {

constexpr std::string_view BUTTON_GLOWS[] = {"effect_359", "effect_433"};

Action onePlayOf(std::string_view effect) { return createAnimateByAttr(effect, 13, 10); }

// Calling an empty `std::function` throws, so a missing callback gives an empty action instead.
Action callIfSet(std::function<void()> callback) { return callback ? act::call(std::move(callback)) : Action(); }

Node* addOverMiddle(Node& parent, Node* child, std::string_view name, double scaleX, std::optional<double> scaleY) {
    constexpr int order = 1000;
    child->setPosition(parent.getContentSize().center());
    child->setScale(scaleX, scaleY.value_or(scaleX));
    parent.addChild(child, order, std::string(name));
    return child;
}

}  // namespace

std::string effectFor(std::string_view effect, const Node& parent, double scale) {
    const Size size = parent.getContentSize();
    if (!contains(BUTTON_GLOWS, effect) || size.isEmpty() || scale <= 0) return std::string(effect);
    // The child is scaled later, so the size is divided by that scale first: for a button 150 wide
    // at scale 1.5 the glow is drawn at w=100 and shows 150 wide.
    const auto side = [scale](double length) { return std::to_string(std::lround(length / scale)); };
    return std::string(effect) + "?w=" + side(size.width) + "&h=" + side(size.height);
}

Node* addEffectToBtn(const Weak<Node>& node, std::string_view effect, double scaleX, std::optional<double> scaleY) {
    const std::string drawn = effectFor(effect, *node, scaleX);
    auto* sprite = make<FrameEffect>(drawn);
    sprite->runAction(act::repeatForever(onePlayOf(drawn)));
    // Named by the plain effect and not by `drawn`, so that the child can be found whatever the
    // button's size.
    return addOverMiddle(*node, sprite, effect, scaleX, scaleY);
}

Node* addEffectToNodeWithGap(const Weak<Node>& node, std::string_view effect, double gap, double scaleX,
                             std::optional<double> scaleY) {
    // Hiding and showing act on the effect inside, which leaves the holder's own visibility to the
    // caller.
    auto* holder = make<Node>();
    const std::string drawn = effectFor(effect, *node, scaleX);
    holder->add<FrameEffect>(drawn)->runAction(
        act::repeatForever(act::sequence({onePlayOf(drawn), act::hide(), act::delay(gap), act::show()})));
    return addOverMiddle(*node, holder, effect, scaleX, scaleY);
}

Action commonBang(double scale1, double scale2, double scale3, double seconds1, double seconds2, double seconds3) {
    return act::sequence(
        {act::scaleTo(seconds1, scale1), act::scaleTo(seconds2, scale2), act::scaleTo(seconds3, scale3)});
}

void partCloud(Node& cloud, Vec2 from, Vec2 by) {
    constexpr double seconds = 2;
    // Otherwise the drift and fade of an earlier call would go on along with the new ones.
    cloud.stopAllActions();
    cloud.setScale(2);
    cloud.setPosition(from);
    cloud.setOpacity(255);
    cloud.runAction(act::spawn({act::moveBy(seconds, by), act::fadeOut(seconds)}));
}

void refreshBenifitAction(const Weak<Node>& node, std::function<void()> done) {
    // One flash takes 0.2 seconds, so `done` follows after about 0.6. The node ends white,
    // whatever its tint was before.
    const Action flash = act::sequence({act::tintTo(0.1, {200, 0, 0}), act::tintTo(0.1, colors::white)});
    node->runAction(act::sequence({act::repeat(flash, 3), callIfSet(std::move(done))}));
}

void excuteBarAction(const Weak<LoadingBar>& bar, double from, double to, double seconds, std::function<void()> done) {
    constexpr double stepsPerSecond = 20;
    // Whole steps, 20 a second: both 0.5 and 0.52 seconds give 10 steps and a tween of 0.5
    // seconds. A negative time gives none.
    const int steps = std::max(0, floorToInt(seconds * stepsPerSecond));
    const auto fill = [=](Node& node, double progress) {
        // Rounds down to the last full step: from 20 to 80 in 10 steps, a progress of 0.37 gives a
        // share of 0.3 and 38 percent. At progress 1 the share is set outright, so the bar lands
        // exactly on `to`.
        const double share = progress < 1 ? safeDivide(floorToInt(progress * steps), steps) : 1;
        static_cast<LoadingBar&>(node).setPercent(std::lerp(from, to, share));
    };
    bar->setPercent(from);
    bar->runAction(act::sequence({act::tween(steps / stepsPerSecond, fill), callIfSet(std::move(done))}));
}
