#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/state.h"
#include "base/weak.h"
#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/figure.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr double handPiece = 0.1;    // of the picture's side: a turned hand is judged in pieces this small
constexpr double pictureRim = 2;     // points of a read picture's edge that a hand may touch unnoticed
constexpr double tallestPlate = 64;  // design points, of a frame about a line of words, as an item's name plate
constexpr double swingPhases[] = {0, 0.25, 0.5, 0.75, 1};  // of the finger's swing, the moments that are judged
constexpr double pressDepth = 2;  // design points within the edges of what a widget draws that a tip is seen to press

struct Finger {
    Weak<const Sprite> finger;
    Weak<const Widget> pointed;
    FingerShape shape;  // its hand and tip as shares of the picture from its top left
    FingerClearance clearance = FingerClearance::Pictures;
    Vec2 rest;  // in the finger's parent's coordinates
    bool clearOfBadges = false;
};

struct Fingers {
    std::vector<Finger> shown;
};

struct Read {
    Rect box;
    std::string name;
};

// A share of the picture from its left and its top, mirrored and turned as it is drawn, in world coordinates.
Vec2 onPicture(const Sprite& finger, double fromLeft, double fromTop) {
    const Size size = finger.getContentSize();
    const double x = finger.isFlippedX() ? 1 - fromLeft : fromLeft, y = finger.isFlippedY() ? 1 - fromTop : fromTop;
    return finger.toWorld().apply(Vec2{x * size.width, (1 - y) * size.height});
}

// The boxes of the hand in world coordinates, as the finger stands now.
std::vector<Rect> handOf(const Finger& each) {
    const Sprite& finger = *each.finger;
    const double piece = finger.getRotation() == 0 ? 1 : handPiece;
    std::vector<Rect> parts;
    for (const Rect& share : each.shape.hand) {  // x and y from the left and the top, as the height grows downwards
        const double bottom = share.y + share.height, right = share.x + share.width;
        for (double top = share.y; top < bottom - 1e-9; top += piece) {
            for (double left = share.x; left < right - 1e-9; left += piece) {
                const Vec2 one = onPicture(finger, left, top),
                           other = onPicture(finger, std::min(left + piece, right), std::min(top + piece, bottom));
                parts.push_back({std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x),
                                 std::abs(other.y - one.y)});
            }
        }
    }
    return parts;
}

// The figures that a walker of the city carries, by the band that they walk along: where he stands now, the player sees
// another a moment later.
void addWalkersFigures(const Node& node, const Rect& pointed, std::vector<Read>& pictures) {
    if (!node.isVisible()) return;
    if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
        if (const Rect band = figureShown(*figure); !band.isEmpty() && !band.intersects(pointed))
            pictures.push_back({band, "a figure that walks across there"});
    }
    for (const Node* child : node.children()) addWalkersFigures(*child, pointed, pictures);
}

// The figures that walk across the screens beside the pointed widget, by the band that they walk along.
std::vector<Read> walksBeside(const Survey& under, const Node& pointed) {
    std::vector<Read> walks;
    for (const Seen& seen : under.seen) {
        if (isWalker(seen)) addWalkersFigures(*seen.widget, pointed.worldBox(), walks);
    }
    return walks;
}

// The pictures that the player looks at beside the pointed widget, as icons and the scenes shown in panels, and the
// plates that frame a line of words there, but for those that it holds or that hold it: a hand on a plate reads as
// pointing at it. The figures that walk there are `walksBeside`'s.
std::vector<Read> lookedAt(const Node& scene, const Node& layer, const Survey& under, const Node& pointed) {
    std::vector<Read> pictures;
    for (const WordFrame& frame : wordFramesUnder(scene, layer)) {
        if (frame.box.height <= tallestPlate * designScale() && !frame.node->isWithin(&pointed) &&
            !pointed.isWithin(frame.node))
            pictures.push_back({frame.box, nameOf(*frame.node)});
    }
    for (const Seen& seen : under.seen) {
        const Widget& widget = *seen.widget;
        if (widget.isWithin(&pointed) || pointed.isWithin(&widget) || noticeLayerOf(widget)) continue;
        const bool standsOn = seen.shown.contains(pointed.worldBox().center());  // the widget stands on it
        if ((!seen.stack && isIcon(seen)) || (isPanelPicture(seen) && !standsOn))
            pictures.push_back({seen.shown, nameOf(widget)});
    }
    const Rect at = pointed.worldBox();
    for (const Rect& figure : under.figures) {
        if (!figure.intersects(at)) pictures.push_back({figure, "a figure that stands there"});
    }
    return pictures;
}

// The controls beside the pointed widget, as the tab beside a tab: a hand on one's frame seems to point at it.
std::vector<Read> controlsBeside(const Survey& under, const Node& pointed) {
    std::vector<Read> controls;
    for (const Seen& seen : under.seen) {
        const Widget& widget = *seen.widget;
        if (seen.drawn && isFramedControl(widget) && !seen.shown.intersects(pointed.worldBox()) &&
            !widget.isWithin(&pointed) && !pointed.isWithin(&widget) && !isWalker(seen) && !noticeLayerOf(widget))
            controls.push_back({seen.shown, nameOf(widget)});
    }
    return controls;
}

// A band across the window, as the purses' bar at the top, that holds controls, as their "+" buttons, and not the
// pointed widget.
std::vector<Read> barsBeside(const Survey& under, const Node& pointed) {
    std::vector<Rect> controls;
    for (const Seen& seen : under.seen) {
        if (seen.drawn && seen.widget->isControl()) controls.push_back(seen.shown);
    }
    std::vector<Read> bars;
    for (const Seen& seen : under.seen) {
        if (!isBand(seen) || seen.shown.intersects(pointed.worldBox())) continue;
        const Rect holds = seen.shown.inset(-tolerance);
        if (std::ranges::count_if(controls, [&](const Rect& control) { return holds.contains(control); }) >= 2)
            bars.push_back({seen.shown, nameOf(*seen.widget)});
    }
    return bars;
}

// What the player reads under the finger's frame that the hand may not lie on: words, and the pictures that he reads as
// words or looks at beside the pointed widget and the other controls and their bars, as far as the finger's clearance
// says the screen leaves it room, but for the pointed widget's own and those of what holds it.
std::vector<Read> readUnderTheHand(const Scene& scene, const Finger& each) {
    const Node& pointed = *each.pointed;
    const Node& layer = *each.finger->getParent();
    const Survey under = surveyWithout(scene.node, layer);
    std::vector<Read> read;
    for (const Seen& seen : under.seen) {
        const Widget& widget = *seen.widget;
        if (widget.isWithin(&pointed) || pointed.isWithin(&widget) || isWalker(seen) || noticeLayerOf(widget)) continue;
        if (seen.text && !seen.text->getString().empty()) read.push_back({worldInk(widget, seen.text), nameOf(widget)});
        if (each.clearance <= FingerClearance::ReadPictures && widget.isReadPicture())
            read.push_back({seen.shown.inset(pictureRim), nameOf(widget)});
    }
    if (each.clearance <= FingerClearance::PicturesBesideWalks) {
        for (Read& picture : lookedAt(scene.node, layer, under, pointed))
            read.push_back({picture.box.inset(pictureRim), std::move(picture.name)});
    }
    if (each.clearance == FingerClearance::Pictures) {
        for (Read& walk : walksBeside(under, pointed))
            read.push_back({walk.box.inset(pictureRim), std::move(walk.name)});
    }
    if (each.clearance != FingerClearance::WordsOnly) {
        std::ranges::move(controlsBeside(under, pointed), std::back_inserter(read));
        std::ranges::move(barsBeside(under, pointed), std::back_inserter(read));
    }
    return read;
}

// In world coordinates, how far the finger stands at each judged moment of its swing from where it is now.
std::vector<Vec2> swingMoves(const Finger& each) {
    const Transform parent = each.finger->getParent()->toWorld();
    const Vec2 at = parent.apply(each.finger->getPosition());
    std::vector<Vec2> moves;
    for (const double phase : swingPhases) moves.push_back(parent.apply(each.rest + each.shape.swing * phase) - at);
    return moves;
}

// The boxes of the hand in world coordinates at every judged moment of its swing, wherever in it the finger is now.
std::vector<Rect> sweptHandOf(const Finger& each) {
    const std::vector<Rect> now = handOf(each);
    std::vector<Rect> swept;
    for (const Vec2 by : swingMoves(each)) {
        for (const Rect& part : now) swept.push_back({part.origin() + by, part.size()});
    }
    return swept;
}

bool isJudged(const Finger& each, const Node& scene) {
    return each.finger && each.pointed && each.finger->isShown() && each.finger->isWithin(&scene);
}

// A tutorial finger's hand lies on words, or on a picture read beside what it points at, that its step does not
// point at, or on another control's frame or in a bar of controls that does not hold it, at some moment of its swing,
// its far end among them: the player can read neither while the finger swings over it, and a hand on a control or in
// a bar seems to point at it or at what the bar holds.
void checkFingers(Scene& scene, Faults& fault) {
    for (const Finger& each : state<Fingers>().shown) {
        if (!isJudged(each, scene.node)) continue;
        const std::vector<Rect> hand = sweptHandOf(each);
        for (const Read& read : readUnderTheHand(scene, each)) {
            if (std::ranges::any_of(hand, [&](const Rect& part) { return part.intersects(read.box); }))
                fault("the hand of the finger pointing at {} lies over {}", nameOf(*each.pointed), read.name);
        }
    }
}

// A tutorial finger whose tip, at every moment of its swing, stops short of what the widget that it points at draws,
// or only grazes its edge, as beside a button's round face in the corner of its box: the player sees it point beside
// the widget, not at it.
void checkReach(Scene& scene, Faults& fault) {
    for (const Finger& each : state<Fingers>().shown) {
        if (!isJudged(each, scene.node)) continue;
        const Pressed pressed(*each.pointed);
        const Vec2 tip = onPicture(*each.finger, each.shape.tip.x, each.shape.tip.y);
        const std::vector<Vec2> moves = swingMoves(each);
        if (std::ranges::none_of(moves, [&](Vec2 by) { return pressed.presses(tip + by, pressDepth * designScale()); }))
            fault("the finger pointing at {} never reaches it", nameOf(*each.pointed));
    }
}

constexpr Rule RULES[] = {{"finger-over", Family::Tips, false, checkFingers},
                          {"finger-short", Family::Tips, false, checkReach}};

}  // namespace

std::span<const Rule> fingerRules() { return RULES; }

bool isFramedControl(const Node& node) {
    return dynamic_cast<const Button*>(&node) || dynamic_cast<const CheckBox*>(&node) ||
           dynamic_cast<const LoadingBar*>(&node);
}

Pressed::Pressed(const Widget& widget, std::optional<Rect> room) : face_(faceOf(widget)), box_(widget.worldBox()) {
    if (face_) box_ = face_->box;
    const Rect moves = room.value_or(widget.worldBox()), at = widget.worldBox();
    for (const double x : {moves.x - at.x, moves.right() - at.right()}) {
        for (const double y : {moves.y - at.y, moves.top() - at.top()}) drifts_.push_back({x, y});
    }
}

bool Pressed::draws(Vec2 at) const {
    if (!box_.contains(at)) return false;
    if (!face_) return true;
    const auto [across, down] = onPicture(*face_, at.x, at.y);
    return inksAt(face_->path, across, down);
}

bool Pressed::presses(Vec2 at, double depth) const {
    const Vec2 around[] = {{0, 0}, {depth, 0}, {-depth, 0}, {0, depth}, {0, -depth}};
    return std::ranges::all_of(drifts_, [&](Vec2 drift) {
        return std::ranges::all_of(around, [&](Vec2 by) { return draws(at - drift + by); });
    });
}

bool Pressed::touches(Vec2 at, double gap) const {
    const Rect near = Rect{at.x - gap, at.y - gap, 2 * gap, 2 * gap}.intersection(box_);
    if (near.isEmpty()) return false;
    return !face_ || inksOn(*face_, near);
}

std::vector<Vec2> Pressed::drawnPoints(int across) const {
    std::vector<Vec2> points;
    for (int row = 0; row < across; ++row) {
        for (int column = 0; column < across; ++column) {
            const Vec2 at{box_.x + (column + 0.5) * box_.width / across, box_.y + (row + 0.5) * box_.height / across};
            if (draws(at)) points.push_back(at);
        }
    }
    return points;
}

KeptOffBeside keptOffBeside(const Node& scene, const Node& layer, const Node& pointed) {
    const Survey under = surveyWithout(scene, layer);
    KeptOffBeside kept;
    for (const Read& picture : lookedAt(scene, layer, under, pointed)) kept.pictures.push_back(picture.box);
    for (const Read& walk : walksBeside(under, pointed)) kept.walks.push_back(walk.box);
    for (const Read& bar : barsBeside(under, pointed)) kept.bars.push_back(bar.box);
    return kept;
}

std::vector<SwungFinger> fingersShownIn(const Node& scene) {
    std::vector<SwungFinger> shown;
    for (const Finger& each : state<Fingers>().shown) {
        if (!isJudged(each, scene)) continue;
        const std::vector<Rect> now = handOf(each);
        SwungFinger swung{each.finger.get(), each.pointed.get(), {}, each.clearOfBadges};
        for (const Vec2 by : swingMoves(each)) {
            std::vector<Rect>& hand = swung.hand.emplace_back();
            for (const Rect& part : now) hand.push_back({part.origin() + by, part.size()});
        }
        shown.push_back(std::move(swung));
    }
    return shown;
}

}  // namespace audit

void auditAsFinger(const Sprite& finger, const Widget& pointed, FingerShape shape, FingerClearance clearance,
                   bool clearOfBadges) {
    auto& shown = state<audit::Fingers>().shown;
    std::erase_if(shown, [&](const audit::Finger& each) { return !each.finger || each.finger == &finger; });
    shown.push_back({&finger, &pointed, std::move(shape), clearance, finger.getPosition(), clearOfBadges});
}
