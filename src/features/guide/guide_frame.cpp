#include "features/guide/guide_frame.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/widgets/scroll_view.h"
#include "tables/guide_steps.h"
#include "ui/layers.h"

namespace {

constexpr int POINTER_ORDER = 12, RING_ORDER = 11;
constexpr double SWING_SECONDS = 0.5, SWING = 20;
constexpr double RING_SECONDS = 0.4, RING_FROM = 0.5, RING_TO = 1.5;
const Vec2 ARROW_OFFSET{0, 120}, FINGER_OFFSET{60, -60};
constexpr double LONGEST_SCROLL_WAIT = 2;  // seconds

Action swing(Vec2 by) {
    return act::repeatForever(act::sequence({act::moveBy(SWING_SECONDS, by), act::moveBy(SWING_SECONDS, -by)}));
}

bool somethingScrolls(const Node& node, const Node& skipped) {
    if (&node == &skipped || !node.isVisible()) return false;
    if (const auto* view = dynamic_cast<const ScrollView*>(&node); view && view->isScrolling()) return true;
    return std::ranges::any_of(node.children(), [&](const Node* child) { return somethingScrolls(*child, skipped); });
}

}  // namespace

GuideFrame::GuideFrame()
    : UIFrame({.json = "ui_main/Guide/NewGuide.csb",
               .order = NEW_GUIDE_LAYER_ORDER,
               .tag = PLAYER_GUIDE_LAY_TAG,
               .cover = 0}) {
    // The screens under the frame follow the new size first; the marks go where they then stand.
    director::onVisibleSizeChanged(this, [this] {
        if (marks_) marks_->unsettled = true;
    });
}

double GuideFrame::uiScale() { return getPlatformScale(); }

void GuideFrame::setCoverOpacity(int opacity) {
    static_cast<Panel&>(*cover_).setBackGroundColor(colors::black.withAlpha(std::clamp(opacity, 0, 255)));
}

void GuideFrame::onCoverTapped(std::function<void()> call) { cover_->setCallback(std::move(call), feedback::none); }

void GuideFrame::clearStep() {
    marks_.reset();
    setTouchListener([](const Touch&) { return true; });
    removeAllChildren();
}

void GuideFrame::keepPlaced(std::function<void()> place, std::function<void(bool still)> follow) {
    place();
    marks_ = Marks{.place = std::move(place), .follow = std::move(follow)};
    setFramesEnabled(true);
    if (waitsForAScroll()) {
        marks_->unsettled = true;
        showMarks(false);
    }
}

// A scroll is waited out, up to a time that no glide takes, so that a list that scrolls for ever hides nothing: the
// marks are placed again on the first frame that finds nothing scrolling.
void GuideFrame::onFrame(double seconds) {
    UIFrame::onFrame(seconds);
    if (!marks_) return;
    const bool waits = waitsForAScroll();
    if (marks_->follow) marks_->follow(!waits && !marks_->unsettled);
    if (waits) {
        if (!std::exchange(marks_->unsettled, true)) showMarks(false);
        marks_->waited += seconds;
    } else if (std::exchange(marks_->unsettled, false)) {
        marks_->place();
        showMarks(true);
    }
}

bool GuideFrame::waitsForAScroll() const {
    return marks_->waited < LONGEST_SCROLL_WAIT && getParent() && somethingScrolls(*getParent(), *this);
}

void GuideFrame::showMarks(bool shown) {
    for (const char* name : {"guide_pointer", "guide_ring"}) {
        if (Node* mark = getChildByName(name)) mark->setVisible(shown);
    }
    if (Node* tip = findDescendant("guide_tip")) tip->setVisible(shown);
}

void GuideFrame::fingerOrArrow(Vec2 centre, const GuideStep& step) {
    removeChildByName("guide_pointer");
    removeChildByName("guide_ring");
    const double scale = uiScale();
    const Vec2 extra(step.arrow_pos.x, step.arrow_pos.y);
    const bool isArrow = step.icon_type.empty() || step.icon_type == "arrow";
    auto* pointer = make<Sprite>(isArrow ? "ui_fight/arrow.png" : "ui_main/common_9.png");
    pointer->setName("guide_pointer");
    pointer->setScale(scale);
    pointer->setPosition(centre + ((isArrow ? ARROW_OFFSET : FINGER_OFFSET) + extra) * scale);
    addChild(pointer, POINTER_ORDER);
    keepInWindow(*pointer, SWING * scale);
    pointer->runAction(swing(isArrow ? Vec2(0, SWING) : Vec2(-SWING, SWING)));
    if (isArrow) return;

    auto* ring = make<Sprite>("ui_main/ui_guide_circle.png");
    ring->setName("guide_ring");
    ring->setPosition(centre + extra * scale);
    addChild(ring, RING_ORDER);
    circleEffect(*ring);
}

// A pointer beside a button in a corner would leave the window: it comes back in, by `margin` more for its swing.
void GuideFrame::keepInWindow(Node& pointer, double margin) {
    const Rect box = pointer.worldBox().inset(-margin), window = director::visibleRect();
    const Vec2 shift(std::max(0.0, window.x - box.x) - std::max(0.0, box.right() - window.right()),
                     std::max(0.0, window.y - box.y) - std::max(0.0, box.top() - window.top()));
    const Vec2 at = convertToWorldSpace(pointer.getPosition());
    pointer.setPosition(convertToNodeSpace(at + shift));
}

void GuideFrame::circleEffect(Node& ring) {
    const double scale = uiScale();
    ring.runAction(act::repeatForever(act::sequence({
        act::call([&ring, scale] {
            ring.setScale(RING_FROM * scale);
            ring.setOpacity(255);
            ring.setVisible(true);
        }),
        act::spawn({act::fadeOut(RING_SECONDS), act::scaleTo(RING_SECONDS, RING_TO * scale)}),
    })));
}
