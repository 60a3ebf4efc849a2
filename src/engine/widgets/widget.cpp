/*
 * Gives nodes their touch behaviour, and keeps the looks and layout of children in step with it. A
 * touch enters at `handleTouch`, which tracks the press and passes the beginning and the end to
 * `beginTouch` and `endTouch`; these run the stored reactions, the press effect and the sound.
 * Paths to children are resolved through the edge panels as well, and a failed lookup throws with
 * the names at hand. A change of size climbs from a child to its parent, whose arrangements are
 * then applied again.
 */
#include "engine/widgets/widget.h"

#include <array>
#include <cmath>

#include "base/error.h"
#include "base/globals.h"
#include "base/text.h"
#include "engine/layout/arrangement.h"
#include "engine/layout/edge_panels.h"
#include "engine/sound.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"

namespace {

struct PressStep {
    double frame;
    double factor;
};
constexpr std::array<PressStep, 5> pressSteps{{{0, 1}, {1, 0.85}, {6, 1.1}, {11, 0.9}, {16, 1}}};
constexpr double pressFramesPerSecond = 30;
constexpr double dragTolerance = 4;

double pressFactorAt(double progress) {
    const double frame = progress * pressSteps.back().frame;
    std::size_t next = 1;
    while (next + 1 < pressSteps.size() && pressSteps[next].frame < frame) ++next;
    const PressStep from = pressSteps[next - 1], to = pressSteps[next];
    return std::lerp(from.factor, to.factor, (frame - from.frame) / (to.frame - from.frame));
}

// Compares only the start with the present point, each axis apart: a move of 3 by 3 is still a
// tap, though it is more than 4 long, and so is a drag that comes back to its start.
bool hasTravelled(const Touch& touch) {
    const Vec2 back = touch.start - touch.location;
    return std::abs(std::floor(back.x)) >= dragTolerance || std::abs(std::floor(back.y)) >= dragTolerance;
}

// Designers read the names that tutorial steps must give from this line.
void logNameForTutorial(const Node& node) {
    if (!common::config().guide_test) return;
    const Node* parent = node.getParent();
    format_log("**********Button Name == [%s,%s]************", parent ? parent->getName() : "", node.getName());
}

}  // namespace

WidgetCallback::WidgetCallback(std::function<void()> call) {
    // An empty function is not wrapped, so the callback tests as false and calling it does
    // nothing, where calling the empty function would throw.
    if (call) call_ = std::make_unique<Held<std::function<void()>>>(std::move(call));
}

WidgetCallback::WidgetCallback(const WidgetCallback& other) : call_(other.call_ ? other.call_->copy() : nullptr) {}

WidgetCallback& WidgetCallback::operator=(const WidgetCallback& other) {
    if (this != &other) call_ = other.call_ ? other.call_->copy() : nullptr;
    return *this;
}

WidgetCallback::~WidgetCallback() = default;

void WidgetCallback::operator()(Widget* sender) const {
    // The copy lives until the call returns, so the function's captures outlast a replacement of
    // `call_`. Changes that a function makes to values it captured by copy are lost with it.
    if (call_) call_->copy()->call(sender);
}

Text* Widget::textAt(std::string_view path) const { return at<Text>(path); }
ImageView* Widget::imageAt(std::string_view path) const { return at<ImageView>(path); }
Button* Widget::buttonAt(std::string_view path) const { return at<Button>(path); }

void Widget::onTap(std::string_view path, WidgetCallback callback, TapFeedback feedback) {
    at(path)->setCallback(std::move(callback), feedback);
}

// For "a.b" it looks for "a" among its own children first, then in each edge panel in turn. When
// none has it, the widget itself is returned, so that the lookup fails there.
const Node& Widget::holderOf(std::string_view path) const {
    const std::string_view name = path.substr(0, path.find('.'));
    if (getChildByName(name)) return *this;
    for (const EdgePanel& edge : edgePanels) {
        const Node* panel = getChildByName(edge.name);
        if (panel && panel->getChildByName(name)) return *panel;
    }
    return *this;
}

void Widget::failInLayout(std::string_view path, const std::type_info& wanted) const {
    std::string cause;
    try {
        // Called for its error: the message is caught so that the names in the edge panels can be
        // added to it.
        holderOf(path).failOnMissingChild(path, wanted);
    } catch (const Error& error) {
        cause = error.what();
    }
    for (const EdgePanel& edge : edgePanels) {
        const Node* panel = getChildByName(edge.name);
        // If the first name was found, the fault lies deeper in the path or in the node's kind,
        // and listing the panels would not help.
        if (!panel || holderOf(path).getChildByName(path.substr(0, path.find('.')))) continue;
        cause += fmt::format("; in {}:", edge.name);
        for (const Node* child : panel->children()) cause += child->getName().empty() ? "" : " " + child->getName();
    }
    fail("{}: cannot bind \"{}\": {}", layoutFile_.empty() ? getName() : layoutFile_, path, cause);
}

void Widget::setCallback(WidgetCallback callback, TapFeedback feedback) {
    // An empty callback becomes one that does nothing, so the widget still counts as a control.
    // Reactions set earlier are all replaced.
    setReactions({.onTap = callback ? std::move(callback) : [] {}, .feedback = feedback});
}

void Widget::setCallbackScroll(WidgetCallback callback, TapFeedback feedback) {
    setCallback(std::move(callback), feedback);
    // Has to follow `setCallback`, which replaces the reactions whole and so resets this flag.
    reactions_.ignoresDrags = true;
}

void Widget::setCallbackTotal(WidgetCallback onBegan, WidgetCallback onMoved, WidgetCallback onEnded,
                              WidgetCallback onCancelled) {
    // The order is that of the fields of `Reactions`: `onEnded` takes the place of `onTap`, and so
    // is also what `callback()` returns. Feedback stays `none`.
    setReactions({std::move(onEnded), std::move(onBegan), std::move(onMoved), std::move(onCancelled)});
}

void Widget::setReactions(Reactions reactions) {
    reactions_ = std::move(reactions);
    makeTouchable();
}

bool Widget::handleTouch(const Touch& touch) {
    // A widget disabled during a touch drops the press without calling `onTap` or `onCancelled`.
    if (!isEnabledWithAncestors()) {
        pressed_.isDown = false;
        return false;
    }
    // The base decides only whether a touch begins here; later phases are handled whatever it
    // answers.
    if (!Node::handleTouch(touch) && touch.phase == TouchPhase::Began) return false;
    if (touch.phase == TouchPhase::Began) {
        beginTouch(touch);
    } else if (touch.phase == TouchPhase::Moved) {
        touchMoved_ = touch.location;
        pressed_.isDown = hitTest(touch.location);
        reactions_.onMoved(this);
    } else {
        endTouch(touch);
    }
    return true;
}

void Widget::beginTouch(const Touch& touch) {
    touchBegan_ = touchMoved_ = touch.location;
    pressed_.isDown = true;
    if (reactions_.feedback.pressEffect) runPressEffect();
    reactions_.onBegan(this);
    if (reactions_.onTap || reactions_.onBegan) logNameForTutorial(*this);
}

void Widget::endTouch(const Touch& touch) {
    touchEnded_ = touch.location;
    const bool wasDown = std::exchange(pressed_.isDown, false);
    // A release where the finger last was reuses the press state, because the press effect may
    // have shrunk the widget since. On a width of 100, a point 45 from the middle lies outside
    // once the factor is 0.85, which reaches only 42.5.
    const bool isInside = touch.location == touchMoved_ ? wasDown : hitTest(touch.location);
    if (touch.phase == TouchPhase::Cancelled || !isInside) return reactions_.onCancelled(this);
    if (reactions_.feedback.sound) sound::playEffect(reactions_.feedback.sound);
    if (reactions_.ignoresDrags && hasTravelled(touch)) return;
    onTapped();
    reactions_.onTap(this);
    if (auto* parent = dynamic_cast<Widget*>(getParent())) parent->onChildTapped(*this);
}

bool Widget::isEnabledWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->enabled_) return false;
    }
    return true;
}

// The widget swells about its middle, wherever its anchor is.
void Widget::runPressEffect() {
    // A second press lets the running effect finish instead of starting another over it.
    if (getActionByTag(pressEffectTag)) return;
    // The resting scale is captured once, so each frame's factor applies to the same base and does
    // not compound.
    const auto swell = [this, scale = restingScale()](Node&, double progress) {
        const double factor = pressFactorAt(progress);
        const Vec2 toMiddle = Vec2(0.5, 0.5) - getAnchorPoint();
        const Size size = getContentSize();
        const Vec2 reach(toMiddle.x * size.width * scale.x, toMiddle.y * size.height * scale.y);
        // Moves by the change in factor since the last frame, not from a stored position, so other
        // movements of the widget are kept. Anchored at its left edge with width 100 and scale 1,
        // going from 1 to 0.85 shifts it by 7.5: it then spans 7.5 to 92.5, its middle still at
        // 50.
        setPosition(getPosition() + reach * (std::exchange(pressFactor_, factor) - factor));
        setScale(scale.x * factor, scale.y * factor);
    };
    runAction(act::tween(pressSteps.back().frame / pressFramesPerSecond, swell).withTag(pressEffectTag));
}

// In mid-effect a scale of 1.7 at factor 0.85 gives back 2.
Vec2 Widget::restingScale() const { return Vec2(getScaleX(), getScaleY()) / pressFactor_; }

Backdrop Widget::backdrop() const {
    Vec2 middle = getContentSize().center();
    for (const Node* node = this; node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (const auto own = widget ? widget->ownBackdrop() : std::nullopt) return *own;
        // The point is carried into the parent's coordinates at each level, because the siblings'
        // boxes are compared there.
        middle = node->toParent().apply(middle);
        if (const auto under = backdropUnder(*node, middle)) return *under;
    }
    return Backdrop::Art;
}

std::optional<Backdrop> Widget::backdropUnder(const Node& node, Vec2 pointInParent) {
    const auto* parent = dynamic_cast<const Widget*>(node.getParent());
    if (!parent || !parent->childrenMayOverlap()) return {};
    const std::vector<Node*>& siblings = parent->children();
    // Starts at the sibling just before the node and goes back to the first, so the nearest one
    // below wins. Hidden siblings, those that miss the point and those without a backdrop are
    // passed over.
    for (auto under = std::make_reverse_iterator(std::ranges::find(siblings, &node)); under != siblings.rend();
         ++under) {
        if (!(*under)->isVisible() || !(*under)->toParent().apply((*under)->contentBox()).contains(pointInParent))
            continue;
        const auto* widget = dynamic_cast<const Widget*>(*under);
        if (widget && widget->ownBackdrop()) return widget->ownBackdrop();
    }
    return {};
}

void Widget::addArrangement(std::shared_ptr<Arrangement> arrangement) {
    // Following visibility is done in `onFrame`, so such an arrangement needs frames.
    if (arrangement->followsVisibility()) setFramesEnabled(true);
    arrangement->apply(*this);
    arrangements_.push_back(std::move(arrangement));
}

void Widget::onCloned(const Node& source) {
    // The copied widget starts with no arrangements; each is made anew for the clone, as the
    // originals serve the source's children.
    for (const auto& arrangement : static_cast<const Widget&>(source).arrangements_) {
        arrangements_.push_back(arrangement->cloneFor(source, *this));
    }
}

void Widget::onFrame(double) {
    for (const auto& arrangement : arrangements_) {
        if (arrangement->followsVisibility()) arrangement->follow(*this);
    }
}

void Widget::onResized() {
    if (auto* parent = dynamic_cast<Widget*>(getParent())) parent->onChildResized();
}

void Widget::onChildResized() {
    for (const auto& arrangement : arrangements_) arrangement->apply(*this);
}

// The copy takes over flags, backdrop and layout file, but its reactions, press state and
// arrangements start empty through `NotCloned`.
Node* Widget::cloneAlone() const { return make<Widget>(*this); }
