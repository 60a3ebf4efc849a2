#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/art/art.h"
#include "engine/audit/rules.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"

namespace audit {

namespace {

constexpr double SIGN_REACH = 48;  // design points from a list's end, within or beyond it, where a sign stands
constexpr double SIGN_SIZE = 80;   // design points, at most, of a sign's longer side
constexpr double LEAST_PART = 8;   // design points of an item that show, and that are hidden, for a part to read
constexpr double LINE_SPAN = 3;    // of an arrow's length along its list, the most that a thing read on its line spans
constexpr double NARROW_GAP = 3;   // of an arrow's breadth, the widest gap between two things read that it is a part of

// An end of a list, along its axis: its far end (right, or bottom) or its near one.
struct End {
    bool horizontal;
    bool far;
};

// Where a box lies along a list's axis, as distances that grow towards the end: from and to.
std::pair<double, double> along(const Rect& box, End end) {
    if (end.horizontal) return end.far ? std::pair{box.x, box.right()} : std::pair{-box.right(), -box.x};
    return end.far ? std::pair{-box.top(), -box.y} : std::pair{box.y, box.top()};
}

bool isDrawnItem(const Node& node) { return as<Widget>(&node) || !node.shownPictures().empty(); }

// What a list scrolls: its items, or, where it holds them in a layer of no size of its own, the layer's; not a ground
// that spans the list's whole length.
void gatherItems(const Node& node, const Rect& inner, bool horizontal, std::vector<Rect>& items) {
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        const Rect box = child->worldBox();
        if (box.isEmpty() || !isDrawnItem(*child)) {
            gatherItems(*child, inner, horizontal, items);
            continue;
        }
        const bool spans = horizontal ? box.width >= 0.9 * inner.width : box.height >= 0.9 * inner.height;
        if (!spans) items.push_back(box);
    }
}

// Whether a node tells something in words, its own or its picture's, as a notice does, or takes taps, as a bobbing
// button does: no sign that a list goes on, which is a bare mark.
bool tellsOrActs(const Node& node) {
    if (const auto* widget = as<Widget>(&node); widget && (widget->isControl() || as<Text>(widget))) return true;
    const auto writes = [](const std::string& path) {
        const art::PictureInfo info = art::describe(path);
        return info.hasWords || info.words;
    };
    if (std::ranges::any_of(node.shownPictures(), writes)) return true;
    return std::ranges::any_of(node.children(),
                               [](const Node* child) { return child->isVisible() && tellsOrActs(*child); });
}

// A sign of its screen that a list goes on at that end: a small picture of the list's screen, not of the list, that
// moves without end, as a pulsing arrow, standing at the end across the list's breadth; a mark, with no words.
bool isScreenSign(const Seen& seen, const ScrollView& list, const Rect& view, End end) {
    if (seen.shown.isEmpty() || seen.widget->isWithin(&list) || bandOf(*seen.widget) != bandOf(list)) return false;
    const double reach = SIGN_REACH * designScale();
    const double edge = along(view, end).second;
    const auto [from, to] = along(seen.shown, end);
    const bool atEnd = to > edge - reach && from < edge + reach;
    const bool across = end.horizontal ? seen.shown.y < view.top() && seen.shown.top() > view.y
                                       : seen.shown.x < view.right() && seen.shown.right() > view.x;
    const bool small = std::max(seen.shown.width, seen.shown.height) <= SIGN_SIZE * designScale();
    return atEnd && across && small && seen.widget->actsWithoutEnd() && !tellsOrActs(*seen.widget);
}

// A sign that the list goes on at that end: the list's own arrow, or its screen's.
bool hasSign(const Survey& survey, const ScrollView& list, const Rect& view, End end) {
    if (list.showsMoreSign(end.far)) return true;
    return std::ranges::any_of(survey.seen, [&](const Seen& seen) { return isScreenSign(seen, list, view, end); });
}

// A list that hides items beyond an end shows that it goes on: a part of the next item at the end, or a sign there.
// A list that ends on a whole item, with more wholly out of view, reads as all there is.
void checkEnd(const Survey& survey, const ScrollView& list, std::span<const Rect> items, End end, Faults& faults) {
    const Rect view = list.worldBox();
    const double edge = along(view, end).second;
    const double least = LEAST_PART * designScale();
    const auto isHidden = [&](const Rect& item) { return along(item, end).first >= edge - least; };
    const auto showsPart = [&](const Rect& item) {
        const auto [from, to] = along(item, end);
        return from < edge - least && to > edge + least;
    };
    const auto hidden = std::ranges::count_if(items, isHidden);
    if (hidden == 0 || std::ranges::any_of(items, showsPart) || hasSign(survey, list, view, end)) return;
    const char* side = end.horizontal ? (end.far ? "right" : "left") : (end.far ? "bottom" : "top");
    faults(
        "{} hides {} items past its {} end with no part of one and no sign there; show a part of the next, or a "
        "sign that it goes on",
        nameOf(list), hidden, side);
}

void checkScrollSigns(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* list = dynamic_cast<const ScrollView*>(seen.widget);
        if (!list || !list->isTouchEnabled() || !list->isEnabled()) continue;
        const ScrollDirection direction = list->getDirection();
        if (direction != ScrollDirection::Horizontal && direction != ScrollDirection::Vertical) continue;
        const bool horizontal = direction == ScrollDirection::Horizontal;
        const Rect view = list->worldBox();
        const double scale = view.width / std::max(1.0, list->getContentSize().width);
        const Rect inner{view.origin(), list->getInnerContainerSize() * scale};
        std::vector<Rect> items;
        gatherItems(*list, inner, horizontal, items);
        for (const bool far : {false, true}) checkEnd(scene.survey, *list, items, {horizontal, far}, faults);
    }
}

// The row of a list that a node stands in: the list's child that holds it, or none.
const Node* rowOf(const Node& node, const ScrollView& list) {
    const Node* row = &node;
    while (row->getParent() && row->getParent() != &list) row = row->getParent();
    return row->getParent() ? row : nullptr;
}

// The arrow that a fault judges: its box in world coordinates, and the picture that draws it where the screen shows
// it of its own (none for the list's own, which the list paints).
struct Sign {
    Rect box;
    const Node* picture = nullptr;
};

// Whether a panel or a picture drawn after what lies under an arrow, not the arrow, hides the whole of it there, as the
// city's chat panel hides the buttons under it: a player sees none of it. Its own pictures, and those of its row, as an
// icon's frame, are read with it.
bool isHiddenThere(std::span<const Seen> seen, const Seen& under, const Rect& there, const ScrollView& list,
                   const Sign& sign) {
    const Node* row = rowOf(*under.widget, list);
    const auto later = seen.subspan(static_cast<std::size_t>(&under - seen.data()) + 1);
    return std::ranges::any_of(later, [&](const Seen& over) {
        const bool own = over.widget->isWithin(under.widget) || (row && over.widget->isWithin(row)) ||
                         (sign.picture && over.widget->isWithin(sign.picture));
        return !own && isDrawnOver(std::span(&over, 1), there);
    });
}

// What a player reads under a list's arrow, as a fault names it: the letters of words, their descent and the marks
// above them among them, an icon or a control; not a control that holds the whole list, nor a row's ground that takes
// its taps, nor the sliver that the list's edge leaves of one, which counts as hidden, nor what a panel drawn later
// hides there.
std::optional<std::string> readUnder(std::span<const Seen> seen, const Seen& under, const Sign& sign,
                                     const ScrollView& list, const Rect& view) {
    if (!isReadable(under) && !isIcon(under)) return std::nullopt;
    const Rect read = lettersRead(under);
    const Rect common = read.intersection(sign.box);
    if (common.width <= 1 || common.height <= 1 || read.inset(-tolerance).contains(view)) return std::nullopt;
    const Rect mine = list.toWorld().inverse().apply(read);
    const bool cut = !under.shown.inset(-tolerance).contains(under.box);
    if (list.isRowBox(mine) || (cut && list.isCutSliver(mine))) return std::nullopt;
    if (isHiddenThere(seen, under, common, list, sign)) return std::nullopt;
    return nameOf(*under.widget);
}

// What a player reads beside a list's arrow on its line: the words, icons and controls that lie across the list's
// breadth, not its rows' own ground. Of words, where their letters are.
std::optional<Rect> readBeside(const Seen& seen, const ScrollView& list, const Rect& view, bool horizontal) {
    if (!isReadable(seen) && !isIcon(seen)) return std::nullopt;
    const Rect read = seen.text ? worldInk(*seen.widget, seen.text).intersection(seen.shown) : seen.read;
    const bool withinBreadth =
        horizontal ? read.y < view.top() && read.top() > view.y : read.x < view.right() && read.right() > view.x;
    if (read.isEmpty() || !withinBreadth || read.inset(-tolerance).contains(view)) return std::nullopt;
    if (list.isRowBox(list.toWorld().inverse().apply(read))) return std::nullopt;
    return read;
}

// Whether an arrow stands on one line between two things read of one row, as its name and its value, so near that it
// fills the gap between them: it reads as a part of that row.
bool standsBetweenRead(const Survey& survey, const Rect& sign, const ScrollView& list, const Rect& view,
                       bool horizontal) {
    double before = -1e9, after = 1e9;
    const Node *rowBefore = nullptr, *rowAfter = nullptr;
    for (const Seen& seen : survey.seen) {
        const std::optional<Rect> read = readBeside(seen, list, view, horizontal);
        if (!read) continue;
        const bool onLine = horizontal ? read->x < sign.right() && read->right() > sign.x
                                       : read->y < sign.top() && read->top() > sign.y;
        const bool lineHigh =
            horizontal ? read->width <= LINE_SPAN * sign.width : read->height <= LINE_SPAN * sign.height;
        if (!onLine || !lineHigh) continue;
        const double from = horizontal ? read->y : read->x, to = horizontal ? read->top() : read->right();
        if (to <= (horizontal ? sign.y : sign.x) && to > before) before = to, rowBefore = rowOf(*seen.widget, list);
        if (from >= (horizontal ? sign.top() : sign.right()) && from < after)
            after = from, rowAfter = rowOf(*seen.widget, list);
    }
    const bool narrow = after - before < NARROW_GAP * (horizontal ? sign.height : sign.width);
    return narrow && rowBefore && rowBefore == rowAfter;
}

// The sign that a screen shows of its own at a list's end keeps clear of what the player reads, as the list's own does.
void checkScreenSignsClear(const Survey& survey, const ScrollView& list, const Rect& view, Faults& faults) {
    const ScrollDirection direction = list.getDirection();
    if (direction != ScrollDirection::Horizontal && direction != ScrollDirection::Vertical) return;
    const bool horizontal = direction == ScrollDirection::Horizontal;
    for (const bool far : {false, true}) {
        const char* side = horizontal ? (far ? "right" : "left") : (far ? "bottom" : "top");
        for (const Seen& sign : survey.seen) {
            if (!isScreenSign(sign, list, view, {horizontal, far})) continue;
            for (const Seen& other : survey.seen) {
                if (other.widget->isWithin(sign.widget)) continue;
                if (const auto under = readUnder(survey.seen, other, {sign.shown, sign.widget}, list, view))
                    faults("{} stands at the {} end of {} over {}; stand it clear of what the player reads",
                           nameOf(*sign.widget), side, nameOf(list), *under);
            }
        }
    }
}

// A list's arrow that tells that it goes on stands clear of the words, icons and controls of its rows and of its
// screen, in a margin or over a part of a row that holds none, and not between two things read of one row.
void checkSignsClear(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* list = dynamic_cast<const ScrollView*>(seen.widget);
        if (!list) continue;
        for (const bool far : {false, true}) {
            const std::optional<Rect> place = list->moreSignBox(far);
            if (!place) continue;
            const Rect sign = list->toWorld().apply(*place);
            const bool horizontal = list->getDirection() == ScrollDirection::Horizontal;
            const char* side = horizontal ? (far ? "right" : "left") : (far ? "bottom" : "top");
            for (const Seen& other : scene.survey.seen) {
                if (const auto under = readUnder(scene.survey.seen, other, {sign}, *list, seen.box))
                    faults("{} shows the arrow at its {} end over {}; stand it clear of what the player reads",
                           nameOf(*list), side, *under);
            }
            if (standsBetweenRead(scene.survey, sign, *list, seen.box, horizontal))
                faults(
                    "{} shows the arrow at its {} end between two things read of one row, where it reads as a "
                    "part of that row; stand it where nothing is read beside it",
                    nameOf(*list), side);
        }
        checkScreenSignsClear(scene.survey, *list, seen.box, faults);
    }
}

// What a player reads as whole or cut at a list's start: a control, a badge or an icon; not a row's own ground that
// spans the list, whose frame may pass under the list's own.
bool isReadWhole(const Seen& seen, const ScrollView& list) {
    if (!isDrawn(*seen.widget) || !(seen.widget->isControl() || isBadge(*seen.widget) || isIcon(seen))) return false;
    return !list.isRowBox(list.toWorld().inverse().apply(seen.box));
}

// The sides at which a box begins before what a list shows at its start, under its edge or its frame's rim: nothing
// lies before its first items there, so whatever is cut at that side is laid out too near it.
std::optional<const char*> startCut(const ScrollView& list, const Rect& view, const Rect& box) {
    constexpr double slack = 1;  // points, of rounding
    const Vec2 percent = list.getScrolledPercent();
    const double rim = list.rimBreadth() * view.width / std::max(1.0, list.getContentSize().width);
    const ScrollDirection direction = list.getDirection();
    const bool across = direction == ScrollDirection::Horizontal || direction == ScrollDirection::Both;
    const bool down = direction == ScrollDirection::Vertical || direction == ScrollDirection::Both;
    if (across && percent.x <= 0 && box.x < view.x + rim - slack && box.right() > view.x) return "left";
    if (down && percent.y <= 0 && box.top() > view.top() - rim + slack && box.y < view.top()) return "top";
    return std::nullopt;
}

// A list or a map at its start shows its first items whole, clear of its edge and of its frame.
void checkCutAtStart(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* list = dynamic_cast<const ScrollView*>(seen.clipper);
        if (!list || list->isScrolling() || seen.stack || !isJudged(seen) || !isReadWhole(seen, *list)) continue;
        if (const auto side = startCut(*list, list->worldBox(), seen.box))
            faults("{} is cut by the {} edge of {} at its start; lay its first items out clear of its frame",
                   nameOf(*seen.widget), *side, nameOf(*list));
    }
}

constexpr Rule RULES[] = {
    {"hidden-past-end", Family::Geometry, false, checkScrollSigns},
    {"more-sign-over", Family::Geometry, false, checkSignsClear},
    {"cut-at-start", Family::Geometry, false, checkCutAtStart},
};

}  // namespace

std::vector<const Seen*> screenSignsOfLists(const Survey& survey) {
    std::vector<const Seen*> signs;
    for (const Seen& seen : survey.seen) {
        const auto* list = dynamic_cast<const ScrollView*>(seen.widget);
        if (!list) continue;
        const ScrollDirection direction = list->getDirection();
        if (direction != ScrollDirection::Horizontal && direction != ScrollDirection::Vertical) continue;
        for (const bool far : {false, true}) {
            for (const Seen& sign : survey.seen) {
                const End end{direction == ScrollDirection::Horizontal, far};
                if (isScreenSign(sign, *list, seen.box, end) && std::ranges::find(signs, &sign) == signs.end())
                    signs.push_back(&sign);
            }
        }
    }
    return signs;
}

std::span<const Rule> scrollSignRules() { return RULES; }

}  // namespace audit
