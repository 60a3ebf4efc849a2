#include <algorithm>

#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"

namespace audit {

namespace {

// Design points about a widget within which words and marks are read as its own, as a chest's count under it.
constexpr double markReach = 8;
// Points of a mark's edge that a resting hand may touch unnoticed.
constexpr double markRim = 1;

struct Mark {
    Rect box;
    const Widget* widget;
};

// Its caption, where a button writes one.
std::optional<Rect> captionOf(const Widget& widget) {
    const auto* button = as<Button>(&widget);
    if (!button || button->getString().empty()) return std::nullopt;
    return button->toWorld().apply(button->captionBox());
}

// Its words, where it writes any.
std::optional<Rect> wordsOf(const Seen& seen) {
    if (seen.text && !seen.text->getString().empty()) return worldInk(*seen.widget, seen.text);
    return captionOf(*seen.widget);
}

// A picture read as a mark beside the pointed widget: one marked to be read, or a small picture no larger than the
// widget, as a star; not a frame, a panel that hides what is under it or a band across the window.
bool isMark(const Seen& seen, const Rect& pointed) {
    return seen.widget->isReadPicture() ||
           (as<ImageView>(seen.widget) && seen.drawn && !seen.backing && !isBand(seen) && !isDialogFrame(seen) &&
            areaOf(seen.shown) <= areaOf(pointed));
}

// Whether the seen widget lies within another control than the pointed one, whose words and marks are its own.
bool withinAnotherControl(const Widget& widget, const Widget& pointed) {
    for (const Node* node = &widget; node && node != &pointed; node = node->getParent()) {
        if (const auto* control = dynamic_cast<const Widget*>(node); control && control->isControl()) return true;
    }
    return false;
}

std::vector<Mark> marksOf(const Survey& under, const Widget& pointed) {
    const Rect box = pointed.worldBox(), near = box.inset(-markReach * designScale());
    std::vector<Mark> marks;
    if (const auto caption = captionOf(pointed)) marks.push_back({*caption, &pointed});
    for (const Seen& seen : under.seen) {
        const Widget& widget = *seen.widget;
        if (&widget == &pointed || pointed.isWithin(&widget) || isWalker(seen) || noticeLayerOf(widget)) continue;
        // The pictures within the widget are what it draws, which the finger presses; its words are read.
        const auto words = wordsOf(seen);
        if (widget.isWithin(&pointed)) {
            if (words) marks.push_back({*words, &widget});
            continue;
        }
        if (withinAnotherControl(widget, pointed)) continue;
        if (words && words->intersects(near)) marks.push_back({*words, &widget});
        if (isMark(seen, box) && seen.shown.intersects(near)) marks.push_back({seen.shown, &widget});
    }
    return marks;
}

// A badge set to show counts while it fades in, as with the screen that holds it.
void addBadgesWithin(const Node& node, std::vector<const Node*>& badges) {
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        if (isBadge(*child)) badges.push_back(child);
        addBadgesWithin(*child, badges);
    }
}

// The badges that the widget holds, as its red point.
std::vector<const Node*> badgesOf(const Widget& pointed) {
    std::vector<const Node*> badges;
    addBadgesWithin(pointed, badges);
    return badges;
}

bool liesOver(const std::vector<Rect>& hand, const Rect& box) {
    const Rect read = box.inset(markRim);
    return std::ranges::any_of(hand, [&](const Rect& part) { return part.intersects(read); });
}

// A tutorial finger whose hand, where it rests, lies over what the player reads of the widget that it points at: its
// words, as a button's caption, its count or its stars; or whose hand, placed clear of the widget's badges, as its red
// point, touches one at some moment of its swing, as one that showed after the finger was placed. It presses the
// widget from a side that leaves them in view.
void checkMarks(Scene& scene, Faults& fault) {
    for (const SwungFinger& each : fingersShownIn(scene.node)) {
        const Survey under = surveyWithout(scene.node, *each.finger->getParent());
        for (const Mark& mark : marksOf(under, *each.pointed)) {
            if (liesOver(each.hand.front(), mark.box))
                fault("the hand of the finger pointing at {} rests over {}", nameOf(*each.pointed),
                      nameOf(*mark.widget));
        }
        if (!each.clearOfBadges) continue;
        for (const Node* badge : badgesOf(*each.pointed)) {
            const Rect box = badge->worldBox();
            if (std::ranges::any_of(each.hand, [&box](const auto& moment) { return liesOver(moment, box); }))
                fault("the hand of the finger pointing at {} touches its badge {}", nameOf(*each.pointed),
                      nameOf(*badge));
        }
    }
}

constexpr Rule RULES[] = {{"finger-on-marks", Family::Tips, false, checkMarks}};

}  // namespace

std::span<const Rule> fingerMarkRules() { return RULES; }

std::vector<Rect> ownBadgesOf(const Widget& pointed) {
    std::vector<Rect> boxes;
    for (const Node* badge : badgesOf(pointed)) boxes.push_back(grownBox(*badge));
    return boxes;
}

std::vector<Rect> ownMarksOf(const Node& scene, const Node& layer, const Widget& pointed) {
    std::vector<Rect> boxes;
    for (const Mark& mark : marksOf(surveyWithout(scene, layer), pointed)) boxes.push_back(mark.box);
    return boxes;
}

}  // namespace audit
