#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number.h"
#include "engine/audit/survey.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/readable.h"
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
constexpr double signGap = 2;      // points between the arrow and the list's end
constexpr double signClear = 6;    // points between the arrow and the words, icons and controls that it keeps clear of
constexpr double signStep = 4;     // points between the places tried for it across the list's end
constexpr double signApart = 28;   // points between the arrow and the words on its line, where it reads apart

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

// The places for the arrow at an end of a view of `view`'s size, in its coordinates, the likeliest first: from the
// middle of the end outwards, at each step inside the end, across its edge, then just beyond it. An arrow in the
// middle of the end, beyond it, reads better than one inside it off to a side, beside a row's words.
std::vector<Rect> signPlaces(Size view, Size sign, bool across, bool far) {
    const double length = across ? sign.width : sign.height;
    const double middle = ((across ? view.height : view.width) - (across ? sign.height : sign.width)) / 2;
    std::vector<Rect> places;
    for (double aside = 0; aside <= middle - signGap; aside += signStep) {
        for (const double depth : {signGap, -length / 2, -length - signGap}) {  // from the end's edge in to the arrow
            const double along =
                across ? (far ? view.width - length - depth : depth) : (far ? depth : view.height - length - depth);
            for (const double sideways : {middle - aside, middle + aside}) {
                places.push_back(across ? Rect{{along, sideways}, sign} : Rect{{sideways, along}, sign});
                if (aside == 0) break;
            }
        }
    }
    return places;
}

// The icons that its rows show, in world coordinates as far as the list shows them: what the audit reads as icons.
void forEachIcon(const Node& node, const Rect& shownArea, const std::function<void(const Rect&)>& told) {
    for (const Node* child : node.children()) {
        if (!child->isVisible() || child->getOpacity() == 0) continue;
        if (const auto* widget = audit::as<Widget>(child)) {
            const Rect box = widget->worldBox();
            const audit::Seen seen{.widget = widget,
                                   .box = box,
                                   .shown = box.intersection(shownArea),
                                   .drawn = !widget->shownPictures().empty()};
            if (!seen.shown.isEmpty() && audit::isIcon(seen)) told(seen.shown);
        }
        forEachIcon(*child, shownArea, told);
    }
}

// How a place stands among the things read on its line: by none of them, between two of them whatever their size and
// the gap between them, or between two of a line's height so near that it fills the gap, as between a row's name and
// its value, where it reads as a part of that row.
enum class Between { None, Any, Narrow };  // in the order that the passes allow them

bool isOnLine(const Rect& place, const Rect& box, bool across) {
    return across ? box.x < place.right() && box.right() > place.x : box.y < place.top() && box.top() > place.y;
}

// Of the arrow's length along the list, the most that a thing read on its line spans: a frame's side that passes by the
// line is no part of it.
bool isLineHigh(const Rect& place, const Rect& box, bool across) {
    constexpr double lineSpan = 3;
    return across ? box.width <= lineSpan * place.width : box.height <= lineSpan * place.height;
}

Between betweenness(const Rect& place, const std::vector<Rect>& boxes, bool across) {
    constexpr double narrowGap = 3;  // of the arrow's breadth, the widest gap that it reads as a part of
    bool before = false, after = false;
    double lineBefore = -1e9, lineAfter = 1e9;
    for (const Rect& box : boxes) {
        if (!isOnLine(place, box, across)) continue;
        const bool lineHigh = isLineHigh(place, box, across);
        const double from = across ? box.y : box.x, to = across ? box.top() : box.right();
        if (to <= (across ? place.y : place.x)) {
            before = true;
            if (lineHigh) lineBefore = std::max(lineBefore, to);
        }
        if (from >= (across ? place.top() : place.right())) {
            after = true;
            if (lineHigh) lineAfter = std::min(lineAfter, from);
        }
    }
    // The boxes are grown by the room that the arrow keeps: the gap between what they hold is that much wider.
    const double gap = lineAfter - lineBefore + 2 * signClear;
    if (gap < narrowGap * (across ? place.height : place.width)) return Between::Narrow;
    return before && after ? Between::Any : Between::None;
}

// Whether the arrow stands `signApart` from the things read on its line, as the boxes are grown by the room that it
// keeps: nearer, it reads as a letter of the words beside it, as a caret after a row's last word.
bool standsApart(const Rect& place, const std::vector<Rect>& boxes, bool across) {
    const double room = signApart - signClear;
    return std::ranges::none_of(boxes, [&](const Rect& box) {
        if (!isOnLine(place, box, across) || !isLineHigh(place, box, across)) return false;
        const double gap = across ? std::max(box.y - place.top(), place.y - box.top())
                                  : std::max(box.x - place.right(), place.x - box.right());
        return gap < room;
    });
}

// The edge of a frame about a view, as `readableBoxes` tells it: a line outside the view that runs along the whole of
// one of its sides. The arrow may stand across it, as at the foot of a calendar's inset.
bool isFrameEdgeAbout(const Rect& line, const Rect& view) {
    constexpr double thin = 0.5, slack = 1;
    if (line.height <= thin) {
        return (line.y <= view.y || line.y >= view.top()) && line.x <= view.x + slack &&
               line.right() >= view.right() - slack;
    }
    return line.width <= thin && (line.x <= view.x || line.x >= view.right()) && line.y <= view.y + slack &&
           line.top() >= view.top() - slack;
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

bool ScrollView::isRowBox(const Rect& box) const {
    const Transform local = toWorld().inverse();
    const bool across = direction_ == ScrollDirection::Horizontal;
    return std::ranges::any_of(children(), [&](const Node* child) {
        const Rect row = local.apply(child->worldBox());
        return row.inset(-1).contains(box) && (across ? box.height >= row.height - 2 : box.width >= row.width - 2);
    });
}

bool ScrollView::isCutSliver(const Rect& box) const {
    const Rect view = contentBox();
    const bool across = direction_ == ScrollDirection::Horizontal;
    const double from = across ? box.x : box.y, to = across ? box.right() : box.top();
    const double start = across ? view.x : view.y, end = across ? view.right() : view.top();
    return (to >= end - 0.5 && from >= end - leastPart) || (from <= start + 0.5 && to <= start + leastPart);
}

// In its own coordinates, grown by the room that the arrow keeps: what a player reads of its screen, the words, icons
// and controls of its rows among it; not a row that takes taps itself, nor a control that holds the whole list, nor the
// edge of a frame about it. Its rows are clipped at its edge, so what it shows keeps the room only inside it: an arrow
// beyond its end keeps clear only of what is drawn outside.
std::vector<Rect> ScrollView::readableAround(const Node* leftOut) const {
    const Node* scene = this;
    while (scene->getParent()) scene = scene->getParent();
    const Transform local = toWorld().inverse();
    const Rect view = contentBox();
    const Rect sign = leftOut ? leftOut->worldBox().inset(-1) : Rect{};
    std::vector<Rect> boxes;
    const auto keep = [&](const Rect& world) {
        if (leftOut && sign.contains(world)) return;
        const Rect mine = local.apply(world);
        if (mine.inset(-1).contains(view) || isRowBox(mine) || isFrameEdgeAbout(mine, view)) return;
        const bool shownInside = view.inset(-1).contains(mine);
        if (shownInside && isCutSliver(mine)) return;
        boxes.push_back(shownInside ? mine.inset(-signClear).intersection(view) : mine.inset(-signClear));
    };
    const ReadableBoxes& read = readableBoxes(*scene);
    std::ranges::for_each(read.shown, keep);
    std::ranges::for_each(read.letters, keep);  // the descent of words, which their boxes above leave out
    forEachIcon(*this, worldBox(), keep);
    return boxes;
}

std::optional<Rect> ScrollView::moreSignBox(bool far) const {
    if (!showsMoreSign(far)) return std::nullopt;
    const bool across = direction_ == ScrollDirection::Horizontal;
    return signPlace(far, across ? Size{moreSign.height, moreSign.width} : moreSign);
}

// A clear place is taken at the first pass that finds one: the first keeps off any place between two things read on
// one line; the second only off the narrow gap between two, as a row's name and its value, where the arrow would read
// as a part of that row; the third takes it. Within each, a place that stands apart from the words on its line comes
// first. Where none is clear, the place that covers least.
Rect ScrollView::signPlace(bool far, Size sign, const Node* leftOut) const {
    const bool across = direction_ == ScrollDirection::Horizontal;
    const std::vector<Rect> places = signPlaces(getContentSize(), sign, across, far);
    const std::vector<Rect> around = readableAround(leftOut);
    const Rect window = toWorld().inverse().apply(director::visibleRect());
    for (const Between allowed : {Between::None, Between::Any, Between::Narrow}) {
        for (const bool apart : {true, false}) {
            for (const Rect& place : places) {
                if (window.contains(place) && areaCovered(place, around) == 0 &&
                    betweenness(place, around, across) <= allowed && (!apart || standsApart(place, around, across)))
                    return place;
            }
        }
    }
    std::optional<Rect> least;
    double leastCovered = 0;
    for (const Rect& place : places) {
        const double covered = areaCovered(place, around);
        if (window.contains(place) && (!least || covered < leastCovered)) least = place, leastCovered = covered;
    }
    return least ? *least : places.front();
}

// In its own coordinates: what the clipping ancestors leave in view, where an arrow beyond its end may show.
Rect ScrollView::clipOfAncestors() const {
    Rect clip{-1e6, -1e6, 2e6, 2e6};
    for (const Node* above = getParent(); above; above = above->getParent()) {
        if (above->isClippingEnabled()) clip = clip.intersection(above->worldBox());
    }
    return toWorld().inverse().apply(clip);
}

void ScrollView::paintMoreSigns(DrawList& list) const {
    const double phase = std::fmod(signClock_, signPulse) / signPulse;
    const double opacity = 0.55 + 0.45 * std::abs(std::cos(phase * std::numbers::pi));
    const Color tint = colors::white.withAlpha(static_cast<int>(std::lround(255 * opacity)));
    const bool across = direction_ == ScrollDirection::Horizontal;
    const Rect clip = list.pen.clip;
    for (const bool far : {false, true}) {
        const std::optional<Rect> place = moreSignBox(far);
        if (!place) continue;
        const Picture picture(across ? (far ? "theme/sign_right" : "theme/sign_left")
                                     : (far ? "theme/sign_down" : "theme/sign_up"));
        list.pen.clip = contentBox().contains(*place) ? clip : list.pen.transform.apply(clipOfAncestors());
        list.picture(picture, *place, {.tint = tint});
    }
    list.pen.clip = clip;
}

double ScrollView::rimBreadth() const { return picture_.insets() == Insets() ? 0 : rim; }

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
