#include "features/guide/guide_frame.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "tables/guide_steps.h"
#include "ui/layers.h"

namespace {

constexpr int POINTER_ORDER = 12, RING_ORDER = 11;
constexpr double SWING_SECONDS = 0.5, SWING = 20;
constexpr double RING_SECONDS = 0.4, RING_FROM = 0.5, RING_TO = 1.5;
const Vec2 ARROW_OFFSET{0, 120}, FINGER_OFFSET{60, -60};

Action swing(Vec2 by) {
    return act::repeatForever(act::sequence({act::moveBy(SWING_SECONDS, by), act::moveBy(SWING_SECONDS, -by)}));
}

}  // namespace

GuideFrame::GuideFrame()
    : UIFrame({.json = "ui_main/Guide/NewGuide.csb",
               .order = NEW_GUIDE_LAYER_ORDER,
               .tag = PLAYER_GUIDE_LAY_TAG,
               .cover = 0}) {}

double GuideFrame::uiScale() { return getPlatformScale(); }

void GuideFrame::setCoverOpacity(int opacity) {
    static_cast<Panel&>(*cover_).setBackGroundColor(colors::black.withAlpha(std::clamp(opacity, 0, 255)));
}

void GuideFrame::onCoverTapped(std::function<void()> call) { cover_->setCallback(std::move(call), feedback::none); }

void GuideFrame::clearStep() {
    setTouchListener([](const Touch&) { return true; });
    removeAllChildren();
}

void GuideFrame::fingerOrArrow(Vec2 centre, const GuideStep& step) {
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
