#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number.h"
#include "engine/draw_list.h"
#include "engine/widgets/bars.h"

namespace {

constexpr double dragThreshold = 10;   // before a child's touch is taken over
constexpr double overPull = 0.45;      // the share of a drag that counts beyond an edge
constexpr double friction = 3.2;       // per second
constexpr double edgeFriction = 28;    // per second, beyond an edge
constexpr double springRate = 13;      // per second
constexpr double restingSpeed = 12;    // points a second
constexpr double fastestSpeed = 4000;  // points a second
constexpr double wheelStep = 70;
constexpr double rim = 4;
constexpr double leastPart = 8;    // points of an item that show, and that are hidden, for a part to read
constexpr Size moreSign{28, 20};   // across the list's axis, and along it
constexpr double signPulse = 1.2;  // seconds

// One axis of the movement after the finger has left.
void coastAxis(double& scrolled, double& velocity, double range, double seconds) {
    scrolled += velocity * seconds;
    const double edge = std::clamp(scrolled, 0.0, range);
    velocity *= std::exp(-(edge == scrolled ? friction : edgeFriction) * seconds);
    if (std::abs(velocity) < restingSpeed) velocity = 0;
    scrolled = edge + (scrolled - edge) * std::exp(-springRate * seconds);
    if (std::abs(scrolled - edge) < 0.5) scrolled = edge;
}

bool holdsSlider(const Node& node) {
    if (input::isTouching(&node) && dynamic_cast<const Slider*>(&node)) return true;
    return std::ranges::any_of(node.children(), [](const Node* child) { return holdsSlider(*child); });
}

}  // namespace

ScrollView::ScrollView(Size size, ScrollDirection direction) : Panel(size), direction_(direction) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    setFramesEnabled(true);
}

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    onChildResized();
}

Size ScrollView::getInnerContainerSize() const {
    return {std::max(inner_.width, getContentSize().width), std::max(inner_.height, getContentSize().height)};
}

void ScrollView::setInnerContainerSize(Size size) {
    inner_ = size;
    if (!dragging_) scrolled_ = held(scrolled_);
    setChildOffset(getInnerContainerPosition());
}

Vec2 ScrollView::getInnerContainerPosition() const { return {-scrolled_.x, scrolled_.y - range().y}; }
void ScrollView::setInnerContainerPosition(Vec2 position) { scrollTo({-position.x, position.y + range().y}, 0); }

Vec2 ScrollView::getScrolledPercent() const {
    return Vec2(safeDivide(scrolled_.x, range().x), safeDivide(scrolled_.y, range().y)) * 100;
}

void ScrollView::scrollToPercentVertical(double percent, double seconds) {
    scrollTo({scrolled_.x, range().y * percent / 100}, seconds);
}

void ScrollView::scrollToPercentHorizontal(double percent, double seconds) {
    scrollTo({range().x * percent / 100, scrolled_.y}, seconds);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, double seconds) {
    scrollTo(Vec2(range().x * percent.x, range().y * percent.y) / 100, seconds);
}

void ScrollView::centerOn(Vec2 innerPoint, double seconds) {
    const Vec2 corner = innerPoint - getContentSize().center();
    scrollTo({corner.x, range().y - corner.y}, seconds);
}

void ScrollView::reveal(const Node& descendant) {
    const Rect box = toWorld().inverse().apply(descendant.worldBox());
    const auto [width, height] = getContentSize();
    const Vec2 beyond(std::min(box.x, std::max(box.right() - width, 0.0)),
                      std::min(height - box.top(), std::max(-box.y, 0.0)));
    scrollTo(scrolled_ + alongAxes(beyond), 0);
}

Size ScrollView::roomFor(Size content) {
    if (fitsContent_) setInnerContainerSize(content);
    return getInnerContainerSize();
}

Vec2 ScrollView::range() const {
    const Size inner = getInnerContainerSize();
    return {inner.width - getContentSize().width, inner.height - getContentSize().height};
}

// Written so that not-a-number, from a caller's percentage of nothing, gives 0.
Vec2 ScrollView::held(Vec2 scrolled) const {
    return {scrolled.x > 0 ? std::min(scrolled.x, range().x) : 0, scrolled.y > 0 ? std::min(scrolled.y, range().y) : 0};
}

Vec2 ScrollView::alongAxes(Vec2 move) const {
    const bool both = direction_ == ScrollDirection::Both;
    return {both || direction_ == ScrollDirection::Horizontal ? move.x : 0,
            both || direction_ == ScrollDirection::Vertical ? move.y : 0};
}

void ScrollView::scrollTo(Vec2 scrolled, double seconds) {
    velocity_ = {};
    glide_.reset();
    if (seconds <= 0) return moveTo(held(scrolled));
    glide_ = Glide{scrolled_, held(scrolled), seconds};
}

void ScrollView::moveTo(Vec2 scrolled) {
    const Vec2 move = scrolled - std::exchange(scrolled_, scrolled);
    if (move == Vec2()) return;
    setChildOffset(getInnerContainerPosition());
    tell(ScrollEvent::Scrolling);
    if (move.y != 0 && scrolled.y <= 0) tell(ScrollEvent::Top);
    if (move.y != 0 && scrolled.y >= range().y) tell(ScrollEvent::Bottom);
    if (move.x != 0 && scrolled.x <= 0) tell(ScrollEvent::Left);
    if (move.x != 0 && scrolled.x >= range().x) tell(ScrollEvent::Right);
}

void ScrollView::tell(ScrollEvent event) {
    if (!isReleased()) listener_(event);
}

// The content slides under the rim of a framed view.
bool ScrollView::showsMoreSign(bool far) const {
    if (!moreSigns_ || (direction_ != ScrollDirection::Horizontal && direction_ != ScrollDirection::Vertical))
        return false;
    const bool across = direction_ == ScrollDirection::Horizontal;
    const Rect shown = shownArea();
    // Distances along the axis, growing towards the end: where a box begins and ends, and where the view ends.
    const auto along = [&](const Rect& box) {
        if (across) return far ? std::pair{box.x, box.right()} : std::pair{-box.right(), -box.x};
        return far ? std::pair{-box.top(), -box.y} : std::pair{box.y, box.top()};
    };
    const double edge = along(shown).second;
    bool hides = false;
    for (const Node* child : children()) {
        const Rect box = child->getBoundingBox();
        if (!child->isVisible() || box.isEmpty()) continue;
        const auto [from, to] = along(box);
        if (from < edge - leastPart && to > edge + leastPart) return false;
        hides = hides || from >= edge - leastPart;
    }
    return hides;
}

void ScrollView::paintMoreSigns(DrawList& list) const {
    const auto [width, height] = getContentSize();
    const double phase = std::fmod(signClock_, signPulse) / signPulse;
    const double opacity = 0.55 + 0.45 * std::abs(std::cos(phase * std::numbers::pi));
    const Color tint = colors::white.withAlpha(static_cast<int>(std::lround(255 * opacity)));
    const bool across = direction_ == ScrollDirection::Horizontal;
    for (const bool far : {false, true}) {
        if (!showsMoreSign(far)) continue;
        const Picture picture(across ? (far ? "theme/arrow_right" : "theme/arrow_left")
                                     : (far ? "theme/arrow_down" : "theme/arrow_up"));
        const Size size = across ? Size{moreSign.height, moreSign.width} : moreSign;
        const double x = across ? (far ? width - size.width - 2 : 2) : (width - size.width) / 2;
        const double y = across ? (height - size.height) / 2 : (far ? 2 : height - size.height - 2);
        list.picture(picture, {x, y, size.width, size.height}, {.tint = tint});
    }
}

void ScrollView::paintOverChildren(DrawList& list) const {
    paintMoreSigns(list);
    if (picture_.insets() == Insets()) return;
    const auto [width, height] = getContentSize();
    const Rect clip = list.pen.clip;
    for (const Rect& edge : {Rect(0, 0, width, rim), Rect(0, height - rim, width, rim), Rect(0, 0, rim, height),
                             Rect(width - rim, 0, rim, height)}) {
        list.pen.clip = clip;
        list.clipTo(edge);
        list.picture(picture_, contentBox());
    }
}

void ScrollView::onResized() {
    setInnerContainerSize(inner_);
    onChildResized();
    Panel::onResized();
}

bool ScrollView::interceptTouch(const Touch& touch) {
    if (!isTouchEnabled() || !isEnabled()) return false;
    if (touch.phase == TouchPhase::Began) velocity_ = {};
    return alongAxes(touch.travel()).length() > dragThreshold && !holdsSlider(*this);
}

bool ScrollView::handleTouch(const Touch& touch) {
    dragging_ = Panel::handleTouch(touch) && (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved);
    if (touch.phase == TouchPhase::Began) {
        velocity_ = draggedThisFrame_ = {};
        glide_.reset();
    } else if (dragging_) {
        drag(touch);
    } else if (touch.phase == TouchPhase::Cancelled) {
        velocity_ = {};
    }
    if (touch.phase == TouchPhase::Ended && velocity_ == Vec2() && scrolled_ == held(scrolled_))
        tell(ScrollEvent::Stopped);
    return dragging_;
}

void ScrollView::drag(const Touch& touch) {
    const Vec2 finger = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previous);
    const Vec2 move = alongAxes({-finger.x, finger.y});
    const Vec2 inside = held(scrolled_ + move) - held(scrolled_);
    draggedThisFrame_ += move;
    moveTo(scrolled_ + inside + (move - inside) * (bounces_ ? overPull : 0));
}

bool ScrollView::handleWheel(Vec2 notches) {
    if (!isTouchEnabled() || alongAxes(range()) == Vec2()) return false;
    const bool sideways = direction_ == ScrollDirection::Horizontal;
    const Vec2 move = alongAxes(sideways ? Vec2(notches.x - notches.y, 0) : Vec2(notches.x, -notches.y)) * wheelStep;
    scrollTo((glide_ ? glide_->to : scrolled_) + move, 0.15);
    return true;
}

void ScrollView::onFrame(double seconds) {
    Panel::onFrame(seconds);
    signClock_ += std::max(0.0, seconds);
    if (seconds <= 0) return;
    if (dragging_) {
        velocity_ = (velocity_ + std::exchange(draggedThisFrame_, {}) / seconds) / 2;
        if (velocity_.length() > fastestSpeed) velocity_ = velocity_ * (fastestSpeed / velocity_.length());
        return;
    }
    if (!isScrolling() && scrolled_ == held(scrolled_)) return;
    coast(seconds);
    if (!isScrolling() && scrolled_ == held(scrolled_)) tell(ScrollEvent::Stopped);
}

void ScrollView::coast(double seconds) {
    if (glide_) {
        glide_->elapsed += seconds;
        const Glide glide = *glide_;
        const double left = std::max(0.0, 1 - glide.elapsed / glide.seconds);
        if (left == 0) glide_.reset();
        return moveTo(held(glide.to + (glide.from - glide.to) * std::pow(left, 3)));
    }
    Vec2 scrolled = scrolled_;
    coastAxis(scrolled.x, velocity_.x, range().x, seconds);
    coastAxis(scrolled.y, velocity_.y, range().y, seconds);
    moveTo(bounces_ ? scrolled : held(scrolled));
}

Node* ScrollView::cloneAlone() const { return make<ScrollView>(*this); }
