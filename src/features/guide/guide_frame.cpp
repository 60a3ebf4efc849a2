#include "features/guide/guide_frame.h"

#include <algorithm>

#include "engine/audit.h"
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

// The finger's picture, in fractions of its box from the top left: the tip, and the hand as bands from top to bottom.
constexpr Vec2 FINGERTIP{0.19, 0.16};
struct HandBand {
    double top, bottom, left, right;
};
constexpr HandBand HAND[] = {{0.1, 0.2, 0.1, 0.3}, {0.2, 0.3, 0.1, 0.9}, {0.3, 0.4, 0.2, 1},  {0.4, 0.5, 0.3, 1},
                             {0.5, 0.6, 0.4, 1},   {0.6, 0.8, 0.2, 1},   {0.8, 0.9, 0.4, 0.9}};
constexpr double FINGER_SIZE = 96;  // design points, of its picture
constexpr double SWING_PHASES[] = {0, 0.25, 0.5, 0.75, 1};
constexpr double FINGER_STEP = 4, FARTHEST_FINGER_MOVE = 120, TOUCH_SLACK = 4;  // design points

Action swing(Vec2 by) {
    return act::repeatForever(act::sequence({act::moveBy(SWING_SECONDS, by), act::moveBy(SWING_SECONDS, -by)}));
}

bool somethingScrolls(const Node& node, const Node& skipped) {
    if (&node == &skipped || !node.isVisible()) return false;
    if (const auto* view = dynamic_cast<const ScrollView*>(&node); view && view->isScrolling()) return true;
    return std::ranges::any_of(node.children(), [&](const Node* child) { return somethingScrolls(*child, skipped); });
}

// In world coordinates, the words shown under the frame that lie on `box`: a button's caption, and the labels on it,
// whether they belong to it or lie over it, as a row's name and numbers do, and those that are fading in. Floating
// notices come and go.
void addWordsOn(const Rect& box, const Node& node, const Node& frame, std::vector<Rect>& words) {
    if (!node.isVisible() || &node == &frame || node.getName() == noticeLayerName) return;
    std::optional<Rect> shown;
    if (const auto* button = dynamic_cast<const Button*>(&node); button && !button->getString().empty())
        shown = button->toWorld().apply(button->captionBox());
    if (const auto* text = dynamic_cast<const Text*>(&node); text && !text->getString().empty())
        shown = text->toWorld().apply(text->inkBox());
    if (shown && shown->intersects(box)) words.push_back(*shown);
    for (const Node* child : node.children()) addWordsOn(box, *child, frame, words);
}

// Where the finger, drawn over `box` and swinging by `swing` (both in world coordinates), lies over none of `words`
// inside the window, and its tip touches `button` at one end of its swing.
struct FingerPlace {
    Rect box, button, window;
    Vec2 swing;
    std::vector<Rect> words;

    bool fits(Vec2 move) const {
        const Vec2 tip{box.x + FINGERTIP.x * box.width + move.x, box.top() - FINGERTIP.y * box.height + move.y};
        const Rect touched = button.inset(-TOUCH_SLACK * box.width / FINGER_SIZE);
        if (!touched.contains(tip) && !touched.contains(tip + swing)) return false;
        for (const double phase : SWING_PHASES) {
            const Vec2 at = move + swing * phase;
            if (!window.contains(Rect(box.origin() + at, box.size()))) return false;
            for (const HandBand& band : HAND) {
                const Rect hand{box.x + band.left * box.width + at.x, box.top() - band.bottom * box.height + at.y,
                                (band.right - band.left) * box.width, (band.bottom - band.top) * box.height};
                if (std::ranges::any_of(words, [&](const Rect& word) { return word.intersects(hand); })) return false;
            }
        }
        return true;
    }

    // The nearest move that fits, if any.
    std::optional<Vec2> nearest() const {
        const double unit = FINGER_STEP * box.width / FINGER_SIZE, reach = FARTHEST_FINGER_MOVE / FINGER_STEP;
        std::vector<Vec2> moves;
        for (double x = -reach; x <= reach; ++x) {
            for (double y = -reach; y <= reach; ++y) moves.push_back(Vec2{x, y} * unit);
        }
        std::ranges::stable_sort(moves, {}, [](Vec2 move) { return move.x * move.x + move.y * move.y; });
        const auto found = std::ranges::find_if(moves, [this](Vec2 move) { return fits(move); });
        return found == moves.end() ? std::nullopt : std::optional(*found);
    }
};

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

void GuideFrame::fingerOrArrow(Vec2 centre, const GuideStep& step, const Widget* pointed) {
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
    if (isArrow || !pointed || !leaveCaptionReadable(*pointer, *pointed, SWING * scale))
        keepInWindow(*pointer, SWING * scale);
    pointer->runAction(swing(isArrow ? Vec2(0, SWING) : Vec2(-SWING, SWING)));
    if (isArrow) return;

    auto* ring = make<Sprite>("ui_main/ui_guide_circle.png");
    ring->setName("guide_ring");
    ring->setPosition(centre + extra * scale);
    addChild(ring, RING_ORDER);
    circleEffect(*ring);
}

// The finger that lies over the words of the button that it points at, as its caption, moves the least way to where
// its tip still touches the button, at rest or at the end of its swing, and its hand covers none of them as it swings,
// inside the window. It tells whether it found such a place.
bool GuideFrame::leaveCaptionReadable(Node& finger, const Widget& pointed, double swing) {
    const Vec2 at = finger.getPosition();
    FingerPlace place{.box = finger.worldBox(),
                      .button = pointed.worldBox(),
                      .window = director::visibleRect(),
                      .swing = convertToWorldSpace(at + Vec2(-swing, swing)) - convertToWorldSpace(at),
                      .words = {}};
    // Of the widget's own screen and those above it: a popup's button leaves the words of the screen under it alone.
    const auto& screens = getParent()->children();
    auto screen = std::ranges::find_if(screens, [&pointed](const Node* each) { return pointed.isWithin(each); });
    for (; screen != screens.end(); ++screen) addWordsOn(place.button, **screen, *this, place.words);
    if (place.words.empty()) return false;
    const auto move = place.nearest();
    if (move) finger.setPosition(convertToNodeSpace(convertToWorldSpace(at) + *move));
    return move.has_value();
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
