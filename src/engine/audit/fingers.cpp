#include <algorithm>
#include <cmath>

#include "base/state.h"
#include "base/weak.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"
#include "engine/sprite.h"

namespace audit {

namespace {

constexpr double handPiece = 0.1;  // of the picture's side: a turned hand is judged in pieces this small
constexpr double pictureRim = 2;   // points of a read picture's edge that a hand may touch unnoticed

struct Finger {
    Weak<const Sprite> finger;
    Weak<const Node> pointed;
    std::vector<Rect> hand;  // shares of the picture from its top left
    bool overPictures = false;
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
    for (const Rect& share : each.hand) {  // x and y from the left and the top, as the height grows downwards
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

// What the player reads under the finger's frame that the hand may not lie on: words, and the pictures read as words
// are, as a stage's stars, but for the pointed widget's own and those of what holds it.
std::vector<Read> readUnderTheHand(const Scene& scene, const Finger& each) {
    const Node& pointed = *each.pointed;
    std::vector<Read> read;
    for (const Seen& seen : surveyWithout(scene.node, *each.finger->getParent()).seen) {
        const Widget& widget = *seen.widget;
        if (widget.isWithin(&pointed) || pointed.isWithin(&widget) || isWalker(seen) || noticeLayerOf(widget)) continue;
        if (seen.text && !seen.text->getString().empty()) read.push_back({worldInk(widget, seen.text), nameOf(widget)});
        if (!each.overPictures && widget.isReadPicture())
            read.push_back({seen.shown.inset(pictureRim), nameOf(widget)});
    }
    return read;
}

// A tutorial finger's hand lies on words, or on a picture read beside what it points at, that its step does not
// point at: the player can read neither while the finger swings over it.
void checkFingers(Scene& scene, Faults& fault) {
    for (const Finger& each : state<Fingers>().shown) {
        if (!each.finger || !each.pointed || !each.finger->isShown() || !each.finger->isWithin(&scene.node)) continue;
        const std::vector<Rect> hand = handOf(each);
        for (const Read& read : readUnderTheHand(scene, each)) {
            if (std::ranges::any_of(hand, [&](const Rect& part) { return part.intersects(read.box); }))
                fault("the hand of the finger pointing at {} lies over {}", nameOf(*each.pointed), read.name);
        }
    }
}

constexpr Rule RULES[] = {{"finger-over", Family::Tips, false, checkFingers}};

}  // namespace

std::span<const Rule> fingerRules() { return RULES; }

}  // namespace audit

void auditAsFinger(const Sprite& finger, const Node& pointed, std::vector<Rect> hand, bool overPictures) {
    auto& shown = state<audit::Fingers>().shown;
    std::erase_if(shown, [&](const audit::Finger& each) { return !each.finger || each.finger == &finger; });
    shown.push_back({&finger, &pointed, std::move(hand), overPictures});
}
