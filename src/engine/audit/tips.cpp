#include <algorithm>
#include <cmath>
#include <optional>

#include "base/state.h"
#include "base/weak.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/audit/tips.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/notice_place.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"

namespace audit {

namespace {

constexpr double wordsRoom = 16;  // design points between a tip's words and its edges
// Design points of blank that a tip may leave after its words, beside the room of a mark in its corner: more reads as
// a banner drawn for longer words.
constexpr double widestBlank = 56;

struct Tip {
    Weak<const Node> tip, frame, pointed;
    bool points = false;  // its step points at a widget
    bool waitsForTap = false;
    std::optional<Rect> keptInView;  // in world points: the room that the widget and the pointer beside it move in
};

struct Tips {
    std::vector<Tip> shown;
    std::vector<Weak<const Node>> scripted;  // the tips whose portrait and words stand where the script places them
};

bool isScripted(const Node& tip) {
    return std::ranges::any_of(state<Tips>().scripted, [&](const Weak<const Node>& each) { return each == &tip; });
}

// The tips that show in the scene, with the frame that they lie in.
std::vector<const Tip*> tipsIn(const Scene& scene) {
    std::vector<const Tip*> tips;
    for (const Tip& each : state<Tips>().shown) {
        if (each.tip && each.frame && each.tip->isShown() && each.tip->isWithin(&scene.node)) tips.push_back(&each);
    }
    return tips;
}

// What the player reads of the screens under the frame, as they would show without it: their words, controls, gauges
// and icons from their topmost cover up, each with its name, and the words that that cover dims; and the edges of their
// frames.
struct Read {
    Rect box;
    std::string name;
    bool walks = false;  // a walker of the city: a tip keeps off it, but may stand close beside it as it walks on
    bool words = false;  // words or a control that shows them
    // Of plain words, the room that a tip beside them on their line keeps from them (`tipLineRoomOf`).
    std::optional<Rect> line;
    double letters = 0;  // of plain words, the world points of their letters
};

// The heroes and pets that the screens from the topmost cover up show standing, as the hero of a growth screen, or
// walking, as the city's walkers, by the band that their heads pass along their walk: what a lesson is about, as the
// player sees it now and a moment later.
void addFigures(const Node& scene, const Node& frame, const Widget* cover, std::vector<Read>& read) {
    const auto& screens = scene.children();
    auto from = screens.begin();
    if (cover) from = std::ranges::find_if(screens, [&](const Node* screen) { return cover->isWithin(screen); });
    const auto visit = [&](const auto& self, const Node& node, bool walks) -> void {
        if (walks && node.isShown() && isCarriedBubble(node))
            read.push_back({node.worldBox(), nameOf(node), false, true});
        if (!node.isVisible() || (node.isStacked() && !walksAbout(node)) || &node == &frame) return;
        walks = walks || walksAbout(node);
        if (const auto* figure = dynamic_cast<const Figure*>(&node); figure && node.isShown())
            read.push_back({walks ? walkersHeads(*figure) : figureShown(*figure), nameOf(node), walks});
        if (const auto* picture = as<Widget>(&node); picture && node.isShown()) {
            if (const auto drawn = pictureFigureOf(*picture)) read.push_back({*drawn, nameOf(node)});
        }
        for (const Node* child : node.children()) self(self, *child, walks);
    };
    for (auto screen = from; screen != screens.end(); ++screen) visit(visit, **screen, false);
}

// What a tip keeps clear of, save what lies on the widget that its step points at: `read`, what the player reads,
// `frames`, the frames that hold words or icons, `corners`, the ornaments at their corners, and `dividers`, the lines
// that part a panel's rows; and `boxes`, all that leaves the tip no room, those and the frame's own marks.
struct Around {
    std::vector<Read> read, frames, corners, dividers;
    std::vector<Rect> boxes;
    // Of the frames that hold plain words, the room that a tip outside them keeps (`tipFrameRoomOf`): a strip along an
    // edge, with the frame's box and name.
    std::vector<std::pair<Read, Rect>> frameRooms;
    std::vector<Rect> tags;  // hung on icons (`tagsUnder`)
    std::vector<Rect> bars;  // of controls at the window's edge (`barsUnder`)
};

// What a tip keeps clear of: what the player reads and the icons, which a fault names, and the pictures and the edges
// of the frames, which leave it no room; the frames that hold words or icons, which a fault names when it lies across
// one, and the ornate corners of the frames and the dividers, which it names when the tip lies on one.
void readUnder(const Scene& scene, const Node& frame, std::vector<Rect>& edges, Around& around) {
    auto& [read, frames, corners, dividers, boxes, frameRooms, tags, bars] = around;
    const Survey under = surveyWithout(scene.node, frame);
    edges = under.frameEdges();
    const auto addCorners = [&](const Node& node) {  // a tip inside a frame keeps off the ornaments of its corners
        for (const Rect& corner : slicedCorners(node)) {
            edges.push_back(corner);
            corners.push_back({corner, nameOf(node)});
        }
    };
    for (const Seen& seen : under.seen) {
        if (isDialogFrame(seen)) addCorners(*seen.widget);
    }
    std::vector<WordFrame> wordFrames = wordFramesUnder(scene.node, frame);
    std::ranges::copy(wordFramesThroughCover(scene.node, frame), std::back_inserter(wordFrames));
    for (const WordFrame& each : wordFrames) {
        std::ranges::copy(edgesOf(each.box), std::back_inserter(edges));
        addCorners(*each.node);
        frames.push_back({each.box, nameOf(*each.node)});
        for (const Rect& strip : tipFrameRoomOf(each)) frameRooms.push_back({{strip, nameOf(*each.node)}, each.box});
    }
    // A stacked button that takes a touch, as the city's red bag, is a control that the tip keeps off; one that carries
    // a walker is judged by the band of his head, as the other walkers are (`addFigures`).
    const auto isControlOver = [](const Seen& seen) { return isStackedButton(seen) && !walksAbout(*seen.widget); };
    for (const Seen& seen : under.seen) {
        if (isReadable(seen) || isControlOver(seen) || (!seen.stack && isIcon(seen)) || isGauge(seen)) {
            read.push_back({seen.read, nameOf(*seen.widget), false, seen.text != nullptr || showsWords(*seen.widget)});
            if (seen.text && !seen.widget->isControl()) {
                read.back().line = tipLineRoomOf(*seen.text, seen.read);
                if (!isTitleStyle(*seen.text))
                    read.back().letters = seen.text->getFontSize() * std::abs(seen.text->toWorld().d);
            }
        } else if (isPanelPicture(seen)) {
            edges.push_back(seen.shown);
        } else if (isDivider(*seen.widget) && !seen.stack) {
            edges.push_back(seen.shown);
            dividers.push_back({seen.shown, nameOf(*seen.widget)});
        }
    }
    // And what shows through the cover, where the dialog on it leaves it in view.
    // A walker among it, all along his walk, as where he shows in full.
    for (const Seen& seen : under.throughCover) {
        const bool words = seen.text != nullptr || hasWords(*seen.widget) || writesWords(*seen.widget);
        const bool walks = walksAbout(*seen.widget);
        read.push_back({walks ? alongItsWalk(*seen.widget, seen.read) : seen.read,
                        nameOf(*seen.widget) + (words ? ", which shows through a cover" : ""), walks, words});
    }
    addFigures(scene.node, frame, under.cover, read);
}

// What the frame shows beside the tip, as the pointer that swings by the widget and the copy laid over it: no room
// for the tip either.
std::vector<Rect> marksBeside(const Node& frame, const Node& tip) {
    std::vector<Rect> marks;
    const Rect window = director::visibleRect();
    for (const Node* child : frame.children()) {
        const Rect box = child->worldBox();
        if (child->isShown() && !tip.isWithin(child) && !box.contains(window) && !child->shownPictures().empty())
            marks.push_back(box);
    }
    return marks;
}

// Two of what stands near a tip on either side of it, wholly left and right of it or above and below it: a tip
// squeezed between them.
std::optional<std::pair<const Read*, const Read*>> squeezedBetween(const Rect& tip,
                                                                   const std::vector<const Read*>& near) {
    const auto find = [&](const auto& side) {
        const auto found = std::ranges::find_if(near, [&](const Read* one) { return side(one->box); });
        return found == near.end() ? nullptr : *found;
    };
    // What stands off a corner, beside the tip on neither axis, squeezes it on neither.
    const auto level = [&](const Rect& box) { return box.y < tip.top() && tip.y < box.top(); };
    const auto inLine = [&](const Rect& box) { return box.x < tip.right() && tip.x < box.right(); };
    const Read* left = find([&](const Rect& box) { return box.right() <= tip.x && level(box); });
    const Read* right = find([&](const Rect& box) { return box.x >= tip.right() && level(box); });
    if (left && right) return std::pair{left, right};
    const Read* below = find([&](const Rect& box) { return box.top() <= tip.y && inLine(box); });
    const Read* above = find([&](const Rect& box) { return box.y >= tip.top() && inLine(box); });
    if (below && above) return std::pair{above, below};
    return std::nullopt;
}

// Part of the tip lies in the frame and part out of it, by more than `slack` points.
bool liesAcross(const Rect& tip, const Rect& frame, double slack) {
    const Rect inner = tip.inset(slack);
    return inner.intersects(frame) && !frame.contains(inner) && !tip.contains(frame);
}

// The tip lies across the top edge of `frame` alone, beside words that stand across that edge, as a window's title on
// its plate: the band of the plate reads as the frame's header, where the tip stands clear of all it reads.
bool liesAcrossHeader(const Rect& tip, const Rect& frame, const std::vector<Read>& read) {
    const double top = frame.top();
    if (tip.x < frame.x || tip.right() > frame.right() || tip.y <= frame.y || tip.y >= top || tip.top() <= top)
        return false;
    return std::ranges::any_of(read, [&](const Read& one) {
        return one.box.x >= frame.x && one.box.right() <= frame.right() &&
               std::abs(one.box.center().y - top) <= one.box.height;
    });
}

Around aroundTip(const Scene& scene, const Tip& tip, const Rect& pointed) {
    Around around;
    std::vector<Rect> edges;  // a tip stands inside a frame or outside it, and off a screen's pictures
    readUnder(scene, *tip.frame, edges, around);
    const Survey under = surveyWithout(scene.node, *tip.frame);
    // The borders of the frames, save where the widget stands on one or against it, as a button on a window's foot.
    for (const FrameBorder& border :
         tipBordersUnder(under, tipBorderRoom * designScale(), tipBandRoom * designScale())) {
        if (!standsOnBorder(pointed, border.strip)) edges.push_back(border.strip);
    }
    for (auto* part : {&around.read, &around.dividers})
        std::erase_if(*part, [&](const Read& each) { return each.box.intersects(pointed); });
    std::ranges::copy_if(tagsUnder(under), std::back_inserter(around.tags),
                         [&pointed](const Rect& tag) { return !tag.intersects(pointed); });
    around.bars = barsUnder(under);
    around.boxes = marksBeside(*tip.frame, *tip.tip);
    around.boxes.insert(around.boxes.end(), edges.begin(), edges.end());
    std::ranges::copy(emptyCellsUnder(under), std::back_inserter(around.boxes));
    for (const Read& one : around.read) around.boxes.push_back(one.box);
    return around;
}

// The parts of `window` outside `box`: the strips beside it on its four sides, as far as the window reaches.
std::vector<Rect> outsideOf(const Rect& box, const Rect& window) {
    std::vector<Rect> strips{
        {window.x, window.y, box.x - window.x, window.height},
        {box.right(), window.y, window.right() - box.right(), window.height},
        {window.x, window.y, window.width, box.y - window.y},
        {window.x, box.top(), window.width, window.top() - box.top()},
    };
    std::erase_if(strips, [](const Rect& strip) { return strip.width <= 0 || strip.height <= 0; });
    return strips;
}

// How far from the window's edge a tip that keeps `margin` from what it reads stands, as the placing of tips keeps it:
// `tipWindowRoom`, or half the margin where that is more.
double fromEdge(double margin) { return std::max(margin / 2, tipWindowRoom * designScale()); }

// Whether a place keeps its room on every side, or on one side of each axis at least, where the tip is not squeezed.
enum class Roomy { AllRound, OnASide };

// The nearest move of a tip's `box` that takes it clear of `boxes` inside `within`, `margin` clear of them on every
// side or, `OnASide`, on its left or its right and above or below it, with a quarter of it on the other, and never
// less than `tipLeastRoom` pixels: a tip set against a value, a point off it, reads no better than one with half its
// room on both sides.
std::optional<Vec2> roomyMove(const Rect& box, double margin, Roomy roomy, const std::vector<Rect>& boxes,
                              const Rect& within) {
    constexpr double step = 2;  // points
    if (roomy == Roomy::AllRound) return clearMove(box.inset(-margin), boxes, within, step);
    const double least = std::max(margin / 4, tipLeastRoom);
    const auto length = [](Vec2 move) { return std::hypot(move.x, move.y); };
    std::optional<Vec2> nearest;
    for (const double left : {least, margin}) {
        for (const double below : {least, margin}) {
            const Rect grown{box.x - left, box.y - below, box.width + margin + least, box.height + margin + least};
            const auto move = clearMove(grown, boxes, within, step);
            if (move && (!nearest || length(*move) < length(*nearest))) nearest = move;
        }
    }
    return nearest;
}

// The nearest move of a tip's `box` that takes it `margin` clear of `boxes`, as `roomy` says, and leaves it within
// `reach` world points of the widget `pointed` and `fromEdge` from the window's edge: the room is sought inside the box
// that far about the widget on each side, as the placing of tips seeks it.
std::optional<Vec2> roomBeside(const Rect& box, double margin, double fromEdge, const Rect& pointed, double reach,
                               const std::vector<Rect>& boxes, Roomy roomy = Roomy::AllRound) {
    const Vec2 grow{reach + box.width + margin, reach + box.height + margin};
    const Rect beside{pointed.x - grow.x, pointed.y - grow.y, pointed.width + 2 * grow.x, pointed.height + 2 * grow.y};
    const Rect within = beside.intersection(director::visibleRect().inset(fromEdge - margin));
    const auto move = roomyMove(box, margin, roomy, boxes, within);
    if (move && gapBetween({box.origin() + *move, box.size()}, pointed) <= reach) return move;
    return std::nullopt;
}

// The faults of a tip that lies over what it reads, across a frame's edge, on a frame's corner or across a divider,
// where the window has room for it clear of them all, `room` away.
void checkCovered(const Tip& each, const Around& around, Vec2 room, Faults& faults) {
    constexpr double slack = 2;  // points, of the tip's own
    const Rect tip = each.tip->worldBox();
    const std::string name = nameOf(*each.tip);
    for (const Read& one : around.read) {
        if (liesOver(tip, one.box))
            faults(
                "the tip {} lies over {}, which its step does not point at, where the window has room for it clear "
                "of all it reads {:.0f},{:.0f} points away",
                name, one.name, room.x, room.y);
    }
    for (const Read& one : around.frames) {
        if (liesAcross(tip, one.box, slack * std::abs(each.tip->toWorld().d)) &&
            !liesAcrossHeader(tip, one.box, around.read))
            faults(
                "the tip {} lies across the edge of {}, which frames words or icons, where the window has room for it "
                "inside a frame or outside it, clear of all it reads {:.0f},{:.0f} points away",
                name, one.name, room.x, room.y);
    }
    for (const Read& one : around.corners) {
        if (liesOver(tip, one.box))
            faults(
                "the tip {} lies on a corner of {}, where the window has room for it clear of the frame's ornaments "
                "and of all it reads {:.0f},{:.0f} points away",
                name, one.name, room.x, room.y);
    }
    for (const Read& one : around.dividers) {
        if (liesOver(tip, one.box))
            faults(
                "the tip {} lies across {}, a line that parts the rows of its panel, where the window has room for it "
                "on one side of it, clear of all it reads {:.0f},{:.0f} points away",
                name, one.name, room.x, room.y);
    }
}

// A tip keeps clear of what its widget stands on and of the pointer that swings beside it, the room that they are kept
// in view in, as a pedestal that an egg stands on, where the window has room for it clear of them and all it reads.
void checkOverItsWidget(const Tip& each, const Around& around, const Rect& window, Faults& faults) {
    const Rect tip = each.tip->worldBox();
    const double margin = tipRoom * std::abs(each.tip->toWorld().d);
    std::vector<Rect> clearOf = around.boxes;
    clearOf.push_back(*each.keptInView);
    if (const auto room = roomyMove(tip, margin, Roomy::OnASide, clearOf, window))
        faults(
            "the tip {} lies over what {} stands on or the pointer beside it, where the window has room for it clear "
            "of them and of all it reads {:.0f},{:.0f} points away",
            nameOf(*each.tip), nameOf(*each.pointed), room->x, room->y);
}

// A tip that stands 3 pixels or less from words, or a control that shows them, as its edge a hair from a line of
// words, is refused where the window has room for it `tipLeastRoom` from all it reads and `tipWindowRoom` from its
// edge, as the placing of tips keeps it: it reads as laid on them.
void checkTouchesWords(const Tip& each, const std::vector<const Read*>& near, const Around& around, Faults& faults) {
    constexpr double touching = tipLeastRoom - 1;
    const Rect tip = each.tip->worldBox();
    const auto touched = std::ranges::find_if(
        near, [&](const Read* one) { return one->words && gapBetween(tip, one->box) <= touching; });
    if (touched == near.end()) return;
    const Rect window = director::visibleRect().inset(tipWindowRoom * designScale() - tipLeastRoom);
    if (const auto room = roomyMove(tip, tipLeastRoom, Roomy::AllRound, around.boxes, window))
        faults(
            "the tip {} stands {:.1f} pixels from {}, where the window has room for it {:.0f} pixels clear of all "
            "it reads, {:.0f},{:.0f} points away",
            nameOf(*each.tip), gapBetween(tip, (*touched)->box), (*touched)->name, tipLeastRoom, room->x, room->y);
}

// A tip that points at nothing, outside a frame of plain words nearer to its edge than a line of them, or beside a line
// of plain words on its level nearer to their end than a line's height, is refused where the window has room for it
// that far from every such frame and line and `tipRoom` from all it reads on one side of each axis: nearer, it reads
// as pressed against the frame, or its words run on from theirs.
void checkAgainstAFrame(const Tip& each, const Around& around, Faults& faults) {
    const Rect tip = each.tip->worldBox();
    const auto crowded = std::ranges::find_if(around.frameRooms, [&](const auto& room) {
        return liesOver(tip, room.first.box) && !liesOver(tip, room.second);
    });
    const auto crowdedLine = std::ranges::find_if(
        around.read, [&](const Read& one) { return one.line && liesOver(tip, *one.line) && !liesOver(tip, one.box); });
    if (crowded == around.frameRooms.end() && crowdedLine == around.read.end()) return;
    std::vector<Rect> boxes = around.boxes;
    for (const auto& [strip, frame] : around.frameRooms) boxes.push_back(strip.box);
    for (const Read& one : around.read) {
        if (one.line) boxes.push_back(*one.line);
    }
    const double margin = tipRoom * std::abs(each.tip->toWorld().d);
    const Rect window = director::visibleRect().inset(fromEdge(margin) - margin);
    const auto room = roomyMove(tip, margin, Roomy::OnASide, boxes, window);
    if (!room) return;
    if (crowded != around.frameRooms.end())
        faults(
            "the tip {} stands {:.1f} pixels from the edge of {}, a frame of words, where the window has room for it a "
            "line of their height from such frames, clear of all it reads, {:.0f},{:.0f} points away",
            nameOf(*each.tip), gapBetween(tip, crowded->second), crowded->first.name, room->x, room->y);
    else
        faults(
            "the tip {} stands {:.1f} pixels from the end of {}, beside it on its line, where the window has room for "
            "it a line's height from such words and frames of them, clear of all it reads, {:.0f},{:.0f} points away",
            nameOf(*each.tip), gapBetween(tip, crowdedLine->box), crowdedLine->name, room->x, room->y);
}

// A tip by a widget that stands beside a line of plain words on its level, nearer to their end than a line's height,
// is refused where the window has room for it that far from every such line and `tipRoom` from all it reads on one
// side of each axis, no farther from that widget than it stands or than `tipReach`: nearer, its words run on from
// theirs and the two read as one crowded block.
void checkBesideALine(const Tip& each, const Around& around, Faults& faults) {
    if (!each.points) return checkAgainstAFrame(each, around, faults);
    if (!each.pointed) return;
    const Rect tip = each.tip->worldBox(), pointed = each.pointed->worldBox();
    const auto crowded = std::ranges::find_if(
        around.read, [&](const Read& one) { return one.line && liesOver(tip, *one.line) && !liesOver(tip, one.box); });
    if (crowded == around.read.end()) return;
    std::vector<Rect> boxes = around.boxes;
    for (const Read& one : around.read) {
        if (one.line) boxes.push_back(*one.line);
    }
    boxes.push_back(each.keptInView.value_or(pointed));
    const double margin = tipRoom * std::abs(each.tip->toWorld().d);
    const double reach = std::max(gapBetween(tip, pointed), tipReach * designScale());
    if (const auto room = roomBeside(tip, margin, fromEdge(margin), pointed, reach, boxes, Roomy::OnASide))
        faults(
            "the tip {} stands {:.1f} pixels from the end of {}, beside it on its line, where the window has room for "
            "it a line's height from such words, clear of all it reads, {:.0f},{:.0f} points away",
            nameOf(*each.tip), gapBetween(tip, crowded->box), crowded->name, room->x, room->y);
}

// A tip nearer to a tag hung on an icon than its room, as beside a boss's "BOSS", is refused where the window has room
// for it that far from every tag and `tipRoom` from all it reads on one side of each axis, for a tip that points no
// farther from its widget than it stands or than `tipReach`: nearer, it reads as touching the tag.
void checkBesideATag(const Tip& each, const Around& around, Faults& faults) {
    constexpr double hair = 0.5;  // points
    const Rect tip = each.tip->worldBox();
    const double margin = tipRoom * std::abs(each.tip->toWorld().d);
    const auto touched =
        std::ranges::find_if(around.tags, [&](const Rect& tag) { return gapBetween(tip, tag) < margin - hair; });
    if (touched == around.tags.end()) return;
    std::vector<Rect> boxes = around.boxes;
    for (const Rect& tag : around.tags) boxes.push_back(tag.inset(-margin));
    std::optional<Vec2> room;
    if (each.pointed) {
        const Rect pointed = each.pointed->worldBox();
        boxes.push_back(each.keptInView.value_or(pointed));
        const double reach = std::max(gapBetween(tip, pointed), tipReach * designScale());
        room = roomBeside(tip, margin, fromEdge(margin), pointed, reach, boxes, Roomy::OnASide);
    } else {
        const Rect window = director::visibleRect().inset(fromEdge(margin) - margin);
        room = roomyMove(tip, margin, Roomy::OnASide, boxes, window);
    }
    if (room)
        faults(
            "the tip {} stands {:.1f} pixels from a tag on an icon, where the window has room for it {:.0f} pixels "
            "from such tags, clear of all it reads, {:.0f},{:.0f} points away",
            nameOf(*each.tip), gapBetween(tip, *touched), margin, room->x, room->y);
}

// A tip inside a bar of controls at the window's edge, as the stage map's star bar, is refused where the window has
// room for it outside every such bar with all its room about it, clear of all it reads, for a tip that points no
// farther from its widget than it stands or than `tipLargeReach`: inside, it reads as one more of the bar's controls.
void checkInABar(const Tip& each, const Around& around, Faults& faults) {
    const Rect tip = each.tip->worldBox();
    const auto holding = std::ranges::find_if(around.bars, [&tip](const Rect& bar) { return bar.contains(tip); });
    if (holding == around.bars.end()) return;
    std::vector<Rect> boxes = around.boxes;
    boxes.insert(boxes.end(), around.bars.begin(), around.bars.end());
    const double margin = tipRoom * std::abs(each.tip->toWorld().d);
    std::optional<Vec2> room;
    if (each.pointed) {
        const Rect pointed = each.pointed->worldBox();
        boxes.push_back(each.keptInView.value_or(pointed));
        const double reach = std::max(gapBetween(tip, pointed), tipLargeReach * designScale());
        room = roomBeside(tip, margin, fromEdge(margin), pointed, reach, boxes, Roomy::OnASide);
    } else {
        room = roomyMove(tip, margin, Roomy::AllRound, boxes, director::visibleRect().inset(fromEdge(margin) - margin));
    }
    if (room)
        faults(
            "the tip {} stands inside a bar of controls at the window's edge, where the window has room for it "
            "outside such bars, clear of all it reads, {:.0f},{:.0f} points away",
            nameOf(*each.tip), room->x, room->y);
}

// A tip squeezed between two of what it reads, with less than `tipRoom` on either side of an axis, is refused where the
// window has room for it that far from them on one side of each axis at least: each side is judged on its own.
void checkTipOver(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        if (each->points && !each->pointed) continue;  // its widget is made anew; the tip follows it
        const Rect tip = each->tip->worldBox();
        if (tip.isEmpty()) continue;  // a step that waits shows an empty tip
        const Rect pointed = each->pointed ? each->pointed->worldBox() : Rect{};
        const Around around = aroundTip(scene, *each, pointed);
        // The room that the tip keeps about it, as the placing of tips does, and from the window's edge.
        const double margin = tipRoom * std::abs(each->tip->toWorld().d);
        constexpr double hair = 0.5;  // points: a tip that keeps its room stands that far off, or a hair nearer
        const Rect roomy = tip.inset(hair - margin), window = director::visibleRect().inset(fromEdge(margin) - margin);
        const auto room = roomyMove(tip, margin, Roomy::AllRound, around.boxes, window);
        if (room) checkCovered(*each, around, *room, faults);
        if (each->keptInView && liesOver(tip, *each->keptInView)) checkOverItsWidget(*each, around, window, faults);
        std::vector<const Read*> near;  // what stands within the room about the tip
        for (const Read& one : around.read) {
            if (roomy.intersects(one.box) && !one.walks && !liesOver(tip, one.box)) near.push_back(&one);
        }
        checkTouchesWords(*each, near, around, faults);
        checkBesideALine(*each, around, faults);
        checkBesideATag(*each, around, faults);
        checkInABar(*each, around, faults);
        const auto squeeze = squeezedBetween(tip, near);
        if (!squeeze) continue;
        std::optional<Vec2> clearAt = room ? room : roomyMove(tip, margin, Roomy::OnASide, around.boxes, window);
        // A tip that points is squeezed only where it has the room as near its widget, or within `tipReach` of it: the
        // nearer it stands, the sooner the player finds it, which counts for more than room about it.
        if (clearAt && each->pointed) {
            std::vector<Rect> clearOf = around.boxes;
            clearOf.push_back(each->keptInView.value_or(pointed));
            const double reach = std::max(gapBetween(tip, pointed), tipReach * designScale());
            clearAt = roomBeside(tip, margin, fromEdge(margin), pointed, reach, clearOf, Roomy::OnASide);
        }
        if (clearAt)
            faults(
                "the tip {} is squeezed between {} and {}, where the window has room for it {:.0f} points clear of "
                "all it reads, on one side of it at least, {:.0f},{:.0f} points away",
                nameOf(*each->tip), squeeze->first->name, squeeze->second->name, margin, clearAt->x, clearAt->y);
    }
}

void eachWords(const Node& node, const auto& call) {
    if (!node.isVisible()) return;
    if (const auto* words = as<Text>(&node); words && !words->getString().empty()) call(*words);
    for (const Node* child : node.children()) eachWords(*child, call);
}

// How many lines the tip's words take, in the text that has the most.
std::size_t linesOfTip(const Node& tip) {
    std::size_t most = 0;
    eachWords(tip, [&most](const Text& words) {
        const std::vector<TextStyle> styles = words.inkStyles();
        if (!styles.empty())
            most = std::max(most,
                            layoutText(words.getString(), styles.front(), words.getContentSize().width).lines.size());
    });
    return most;
}

// A tip of a line or two, drawn large with all its room about it within `tipLargeReach` of its widget, where the room
// within `tipReach` would hold it only cramped: the placing of tips sets it there before a column of short lines
// beside the widget, and the player finds it in the open at a glance.
bool largeInTheOpen(const Tip& each, const Around& around, const Rect& atWidget, const Rect& pointed) {
    constexpr double hair = 0.01;  // of the script's size
    const Rect tip = each.tip->worldBox();
    const double margin = tipRoom * std::abs(each.tip->toWorld().d);
    if (each.tip->getScale() < tipLargeScale - hair || linesOfTip(*each.tip) > 2 ||
        gapBetween(tip, pointed) > tipLargeReach * designScale())
        return false;
    const Rect roomy = tip.inset(-margin);
    return std::ranges::none_of(around.boxes, [&roomy](const Rect& box) { return roomy.intersects(box); }) &&
           !roomBeside(atWidget, margin, fromEdge(margin), pointed, tipReach * designScale(), around.boxes);
}

// A tip drawn large inside the frame of its widget's dialog (`dialogFrameOf`), `tipWindowRoom` about it at most, within
// `tipLargeReach` of the widget, where the dialog has no room for it nearer, cramped as in `checkTipNear`: the placing
// of tips keeps it there before a place on the cover beside the dialog, which reads as left out of what it asks.
bool largeInItsDialog(const Tip& each, const Scene& scene, Around around, const Rect& atWidget, const Rect& pointed) {
    constexpr double hair = 0.01;  // of the script's size
    const Rect tip = each.tip->worldBox();
    const std::optional<Rect> dialog = dialogFrameOf(*each.pointed, scene.node);
    if (!dialog || each.tip->getScale() < tipLargeScale - hair ||
        gapBetween(tip, pointed) > tipLargeReach * designScale())
        return false;
    const Rect within = dialog->inset(-tipWindowRoom * designScale());
    if (!within.contains(tip)) return false;
    for (const Rect& outside : outsideOf(within, director::visibleRect())) around.boxes.push_back(outside);
    const double scale = std::abs(each.tip->toWorld().d);
    return !roomBeside(atWidget, tipRoom * scale / 4, fromEdge(tipRoom * scale), pointed, tipReach * designScale(),
                       around.boxes);
}

// A tip stands within `tipReach` of the widget that its step points at, where the window has room for it there clear
// of all it reads by a quarter of `tipRoom`, as cramped as a tip may stand: the player looks from the one to the other.
// The room is sought from the widget, inside the box that far about it on each side, as the placing of tips seeks it.
void checkTipNear(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        if (!each->pointed) continue;
        // Of a widget that floats, as a current stage's icon, from wherever it floats to.
        const Rect tip = each->tip->worldBox(), pointed = floatRoomOf(*each->pointed);
        const double scale = std::abs(each->tip->toWorld().d), reach = tipReach * designScale();
        const double gap = gapBetween(tip, pointed);
        if (tip.isEmpty() || gap <= reach) continue;
        Around around = aroundTip(scene, *each, pointed);
        around.boxes.push_back(each->keptInView.value_or(pointed));
        const Rect atWidget{pointed.center().x - tip.width / 2, pointed.center().y - tip.height / 2, tip.width,
                            tip.height};
        if (roomBeside(atWidget, tipRoom * scale / 4, fromEdge(tipRoom * scale), pointed, reach, around.boxes) &&
            !largeInTheOpen(*each, around, atWidget, pointed) &&
            !largeInItsDialog(*each, scene, around, atWidget, pointed))
            faults(
                "the tip {} stands {:.0f} points from {}, which its step points at, where the window has room for it "
                "within {:.0f} points of it, clear of all it reads",
                nameOf(*each->tip), gap / designScale(), nameOf(*each->pointed), tipReach);
    }
}

// A tip whose portrait, or another picture of its own that stays still, stands above its words, over them.
bool standsOverItsWords(const Node& tip) {
    std::optional<Rect> ink;
    eachWords(tip, [&](const Text& words) {
        const Rect box = worldInk(words, &words);
        ink = ink ? ink->united(box) : box;
    });
    return ink && std::ranges::any_of(tip.children(), [&](const Node* child) {
               const Rect box = child->worldBox();
               return child->isShown() && !as<Text>(child) && !child->shownPictures().empty() &&
                      child->getNumberOfRunningActions() == 0 && box.y >= ink->center().y && box.x < ink->right() &&
                      ink->x < box.right();
           });
}

// A tip is drawn at `tipReadableScale` of the script's size at least where the window has room for it at
// `tipLargeScale`, clear of all it reads by half as much again as `tipRoom` on every side: within `tipLargeReach` of
// the widget that its step points at, or anywhere for a tip that points at nothing. The player reads a tip at a glance,
// and one drawn small among what it explains reads as one more of them. One by its widget, stacked over its words in
// smaller print than `tipSmallestScale`, is refused where it has that room at `tipReadableScale` within
// `tipStackedReach`. The tip is judged as drawn, grown to that size.
void checkTipSize(Scene& scene, Faults& faults) {
    constexpr double hair = 0.01;  // of the script's size
    // Times the room that a tip keeps: the place named is plainly free, not one that the tip's room only just fits.
    constexpr double freeRoom = 1.5;
    for (const Tip* each : tipsIn(scene)) {
        if (each->points && !each->pointed) continue;  // its widget is made anew; the tip follows it
        const Rect tip = each->tip->worldBox();
        const double scale = std::abs(each->tip->toWorld().d) / designScale();
        if (tip.isEmpty() || scale >= tipReadableScale - hair) continue;
        const Rect pointed = each->pointed ? each->pointed->worldBox() : Rect{};
        Around around = aroundTip(scene, *each, pointed);
        if (!each->pointed) {
            const double grow = tipLargeScale / scale, margin = freeRoom * tipRoom * tipLargeScale * designScale();
            const Size size{tip.width * grow, tip.height * grow};
            const Rect large{tip.center().x - size.width / 2, tip.center().y - size.height / 2, size.width,
                             size.height};
            const Rect window = director::visibleRect().inset(fromEdge(margin) - margin);
            if (const auto move = roomyMove(large, margin, Roomy::AllRound, around.boxes, window))
                faults(
                    "the tip {} is drawn at {:.2f} of its size, where the window has room for it at {:.1f}, clear of "
                    "all it reads, {:.0f},{:.0f} points away",
                    nameOf(*each->tip), scale, tipLargeScale, move->x / designScale(), move->y / designScale());
            continue;
        }
        around.boxes.push_back(each->keptInView.value_or(pointed));
        const Vec2 hand = each->keptInView.value_or(pointed).united(pointed).center();
        // The room for it at `larger` of the script's size within `reach` design points of its widget, off the side of
        // the pointer's hand.
        const auto roomAt = [&](double larger, double reach) -> std::optional<Vec2> {
            const double grow = larger / scale, margin = freeRoom * tipRoom * larger * designScale();
            const Size size{tip.width * grow, tip.height * grow};
            const Rect atWidget{pointed.center().x - size.width / 2, pointed.center().y - size.height / 2, size.width,
                                size.height};
            const auto move = roomBeside(atWidget, margin, fromEdge(margin), pointed, reach * designScale(),
                                         around.boxes, Roomy::AllRound);
            if (!move || liesTowardsHand({atWidget.origin() + *move, atWidget.size()}, pointed, hand, designScale()))
                return std::nullopt;
            return *move / designScale();
        };
        const auto fault = [&](double larger, double reach, Vec2 move) {
            faults(
                "the tip {} is drawn at {:.2f} of its size, where the window has room for it at {:.1f} within {:.0f} "
                "points of {}, which its step points at, clear of all it reads, {:.0f},{:.0f} points from its middle",
                nameOf(*each->tip), scale, larger, reach, nameOf(*each->pointed), move.x, move.y);
        };
        if (const auto move = roomAt(tipLargeScale, tipLargeReach)) {
            fault(tipLargeScale, tipLargeReach, *move);
        } else if (scale < tipSmallestScale - hair && standsOverItsWords(*each->tip)) {
            // Stacked over its words in small print, a column that is a strain to read: a readable tip a little
            // farther off reads better.
            if (const auto readable = roomAt(tipReadableScale, tipStackedReach))
                fault(tipReadableScale, tipStackedReach, *readable);
        }
    }
}

// A tip stands clear of the empty cells of a grid, where the window has room for it clear of them and of all it reads,
// within `tipLargeReach` of the widget that its step points at, or anywhere for a tip that points at nothing: in a cell
// that its items leave empty it reads as one more of them, but one far off its widget is found later still.
void checkTipInCell(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        if (each->points && !each->pointed) continue;  // its widget is made anew; the tip follows it
        const Rect tip = each->tip->worldBox();
        const std::vector<Rect> cells = emptyCellsUnder(surveyWithout(scene.node, *each->frame));
        const auto cell = std::ranges::find_if(cells, [&](const Rect& one) { return liesOver(tip, one); });
        if (tip.isEmpty() || cell == cells.end()) continue;
        const Rect pointed = each->pointed ? each->pointed->worldBox() : Rect{};
        Around around = aroundTip(scene, *each, pointed);
        const double margin = tipRoom * std::abs(each->tip->toWorld().d);
        const Rect window = director::visibleRect().inset(fromEdge(margin) - margin);
        if (each->pointed) around.boxes.push_back(each->keptInView.value_or(pointed));
        const auto room = each->pointed ? roomBeside(tip, margin, fromEdge(margin), pointed,
                                                     tipLargeReach * designScale(), around.boxes, Roomy::OnASide)
                                        : roomyMove(tip, margin, Roomy::OnASide, around.boxes, window);
        if (room)
            faults(
                "the tip {} stands in an empty cell of a grid at {:.0f},{:.0f}, where it reads as one more of its "
                "items, where the window has room for it clear of all it reads {:.0f},{:.0f} points away",
                nameOf(*each->tip), cell->x, cell->y, room->x, room->y);
    }
}

// A mark that moves, as a bobbing arrow, inside the tip: where it stands.
std::optional<Rect> movingMarkOf(const Node& node, const Rect& tip) {
    for (const Node* child : node.children()) {
        if (!child->isShown()) continue;
        const bool moves =
            child->getNumberOfRunningActions() > 0 && !child->shownPictures().empty() && !as<Text>(child);
        if (moves && tip.contains(child->worldBox().center())) return child->worldBox();
        if (const auto inside = movingMarkOf(*child, tip)) return inside;
    }
    return {};
}

// The picture that a tip shows left of its words `ink` and level with them, the nearest, as its speaker's portrait: not
// a mark that moves.
std::optional<Rect> portraitLeftOf(const Node& tip, const Rect& ink) {
    std::optional<Rect> nearest;
    for (const Node* child : tip.children()) {
        if (!child->isShown() || as<Text>(child) || child->shownPictures().empty() ||
            child->getNumberOfRunningActions() > 0)
            continue;
        const Rect box = child->worldBox();
        const bool level = box.top() >= ink.y && box.y <= ink.top();
        if (level && box.right() <= ink.x && (!nearest || box.right() > nearest->right())) nearest = box;
    }
    return nearest;
}

// A tip's lines read as lines, stand clear of its edges and of its portrait by no more than a speaker stands from his
// words, and fill it: no blank wider than a word is left after them.
void checkTipWords(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        const Rect tip = each->tip->worldBox();
        const double scale = std::abs(each->tip->toWorld().d);
        const auto mark = movingMarkOf(*each->tip, tip);
        eachWords(*each->tip, [&](const Text& words) {
            const Rect ink = worldInk(words, &words);
            // Beside the words, they end where the room that the mark takes begins.
            const bool beside = mark && mark->y < ink.top() && mark->top() > ink.y;
            const double end = beside ? std::min(tip.right(), mark->x) : tip.right();
            if (const double blank = end - ink.right(); blank > widestBlank * scale)
                faults("{} leaves {:.0f} points blank after its words; draw the tip about them", nameOf(words),
                       blank / scale);
            if (const auto portrait = portraitLeftOf(*each->tip, ink);
                portrait && ink.x - portrait->right() > widestPortraitGap * scale && !isScripted(*each->tip))
                faults("{} leaves {:.0f} points blank between the portrait and its words; draw them beside it",
                       nameOf(words), (ink.x - portrait->right()) / scale);
            if (wrapsNarrowly(words))
                faults("{} wraps in lines of a word or two; give the tip room to be wider", nameOf(words));
            if (splitsAWord(words))
                faults("{} is narrower than its longest word, which it breaks; give the tip room to be wider",
                       nameOf(words));
            const double room = wordsRoom * std::abs(words.toWorld().d);
            if (!tip.inset(room).contains(ink))
                faults("{} runs to the edge of its tip; leave room about the words", nameOf(words));
        });
    }
}

// A tip writes its words in letters as large as the smallest plain words around it, within `tipLargeReach` of the
// widget that its step points at or, for a tip that points at nothing, on the screens under it, or drawn at
// `tipReadableScale` where theirs are larger (`tipLettersScale`), where the window has room for it at that size clear
// of all it reads by `tipRoom` on one side of each axis, within that reach of the widget, or anywhere: in smaller
// letters it reads as the screen's small print. The tip is judged as drawn, grown to that size.
void checkTipLetters(Scene& scene, Faults& faults) {
    constexpr double hair = 0.01;  // of the script's size
    for (const Tip* each : tipsIn(scene)) {
        if (each->points && !each->pointed) continue;  // its widget is made anew; the tip follows it
        const Rect tip = each->tip->worldBox();
        const double scale = std::abs(each->tip->toWorld().d) / designScale();
        double letters = 0;
        eachWords(*each->tip, [&letters](const Text& words) {
            letters = std::max(letters, words.getFontSize() * std::abs(words.toWorld().d));
        });
        if (tip.isEmpty() || letters <= 0 || scale >= tipReadableScale - hair) continue;
        const Rect pointed = each->pointed ? each->pointed->worldBox() : Rect{};
        Around around = aroundTip(scene, *each, pointed);
        const double reach = tipLargeReach * designScale();
        double smallest = 0;
        for (const Read& one : around.read) {
            if (one.letters <= 0 || (each->pointed && gapBetween(one.box, pointed) > reach)) continue;
            smallest = smallest > 0 ? std::min(smallest, one.letters) : one.letters;
        }
        if (scale >= tipLettersScale(smallest, letters / scale, designScale()) - hair) continue;
        const double margin = tipRoom * tipReadableScale * designScale(), grow = tipReadableScale / scale;
        const Size size{tip.width * grow, tip.height * grow};
        std::optional<Vec2> room;
        if (each->pointed) {
            around.boxes.push_back(each->keptInView.value_or(pointed));
            const Rect atWidget{pointed.center().x - size.width / 2, pointed.center().y - size.height / 2, size.width,
                                size.height};
            room = roomBeside(atWidget, margin, fromEdge(margin), pointed, reach, around.boxes, Roomy::OnASide);
        } else {
            const Rect large{tip.center().x - size.width / 2, tip.center().y - size.height / 2, size.width,
                             size.height};
            room = roomyMove(large, margin, Roomy::OnASide, around.boxes,
                             director::visibleRect().inset(fromEdge(margin) - margin));
        }
        if (room)
            faults(
                "the tip {} writes its words in letters of {:.1f} points beside words of {:.1f}, where the window has "
                "room for it at {:.1f} of its size, clear of all it reads, {:.0f},{:.0f} points away",
                nameOf(*each->tip), letters / designScale(), smallest / designScale(), tipReadableScale,
                room->x / designScale(), room->y / designScale());
    }
}

// A tip that points at nothing over a dialog (`dialogFrameUnder`) speaks of what the dialog shows, as a stage window's
// boss: it stands inside the dialog's frame, `tipWindowRoom` about it at most, where the frame has room for it there,
// as it is drawn or in its banner's own shape, as the script draws it, at its size or at `tipReadableScale` where it
// is drawn larger, clear of all it reads by `tipRoom` on one side of each axis. One on the cover or the map beside the
// dialog points at nothing the player can see.
void checkLoneTipInDialog(const Tip& each, const Scene& scene, Faults& faults) {
    const Rect tip = each.tip->worldBox();
    const std::optional<Rect> dialog = dialogFrameUnder(*each.frame->getParent(), *each.frame);
    if (tip.isEmpty() || !dialog) return;
    const Rect within = dialog->inset(-tipWindowRoom * designScale());
    if (within.contains(tip)) return;
    const Around around = aroundTip(scene, each, {});
    const double world = std::abs(each.tip->toWorld().d), scale = world / designScale();
    const double size = std::min(scale, tipReadableScale), grow = size / scale;
    const double margin = tipRoom * size * designScale();
    std::vector<Size> shapes{tip.size()};
    if (const auto* banner = dynamic_cast<const Sprite*>(each.tip.get()))
        shapes.push_back(banner->getPicture().size() * world);
    const Rect inside = within.intersection(director::visibleRect()).inset(fromEdge(margin) - margin);
    for (const Size& shape : shapes) {
        const Size drawn = shape * grow;
        const Rect atMiddle{dialog->center().x - drawn.width / 2, dialog->center().y - drawn.height / 2, drawn.width,
                            drawn.height};
        if (const auto room = roomyMove(atMiddle, margin, Roomy::OnASide, around.boxes, inside))
            return faults(
                "the tip {} points at nothing and stands outside the dialog under it, where the dialog has room for "
                "it at {:.2f} of its size, {:.0f}x{:.0f} points, clear of all it reads, {:.0f},{:.0f} points from "
                "its middle",
                nameOf(*each.tip), size, drawn.width / designScale(), drawn.height / designScale(),
                room->x / designScale(), room->y / designScale());
    }
}

// A tip by a widget in a dialog (`dialogFrameOf`) stands inside the dialog's frame, `tipWindowRoom` about it at most,
// where the dialog has room for it there at its size, or at `tipReadableScale` where it is drawn larger, clear of all
// it reads by `tipRoom` on one side of each axis, within `tipReach` of the widget, as the placing of tips seeks it
// first: one on the cover beside the dialog, or on the screen under it, reads as left out of what the dialog asks.
void checkTipInDialog(Scene& scene, Faults& faults) {
    for (const Tip* each : tipsIn(scene)) {
        if (!each->points) checkLoneTipInDialog(*each, scene, faults);
        if (!each->pointed) continue;
        const Rect tip = each->tip->worldBox();
        const std::optional<Rect> dialog = dialogFrameOf(*each->pointed, scene.node);
        if (tip.isEmpty() || !dialog) continue;
        const Rect within = dialog->inset(-tipWindowRoom * designScale());
        if (within.contains(tip)) continue;
        const Rect pointed = each->pointed->worldBox();
        Around around = aroundTip(scene, *each, pointed);
        around.boxes.push_back(each->keptInView.value_or(pointed));
        // Outside the dialog there is no room for the tip; inside, the window's edge keeps its room as ever.
        for (const Rect& outside : outsideOf(within, director::visibleRect())) around.boxes.push_back(outside);
        const double scale = std::abs(each->tip->toWorld().d) / designScale();
        const double size = std::min(scale, tipReadableScale), grow = size / scale;
        const double margin = tipRoom * size * designScale();
        const Rect atWidget{pointed.center().x - tip.width * grow / 2, pointed.center().y - tip.height * grow / 2,
                            tip.width * grow, tip.height * grow};
        const double reach = tipReach * designScale();
        if (const auto room =
                roomBeside(atWidget, margin, fromEdge(margin), pointed, reach, around.boxes, Roomy::OnASide))
            faults(
                "the tip {} stands outside the dialog about {}, which its step points at, where the dialog has room "
                "for it at {:.2f} of its size within {:.0f} points of it, clear of all it reads, {:.0f},{:.0f} points "
                "from the widget",
                nameOf(*each->tip), nameOf(*each->pointed), size, tipReach, room->x / designScale(),
                room->y / designScale());
    }
}

// A tip whose step waits for a tap anywhere shows a mark that moves to ask for it, apart from the words beside it: one
// that touches them reads as a letter of the last word.
void checkContinueMark(Scene& scene, Faults& faults) {
    constexpr double markGap = 8;  // design points between the mark and the words
    for (const Tip* each : tipsIn(scene)) {
        const auto mark = movingMarkOf(*each->tip, each->tip->worldBox());
        if (each->waitsForTap && !mark)
            faults("the tip {} waits for a tap anywhere but shows no mark that asks for it; show the continue mark",
                   nameOf(*each->tip));
        if (!mark) continue;
        eachWords(*each->tip, [&](const Text& words) {
            const Rect ink = worldInk(words, &words);
            const bool beside = mark->y < ink.top() && mark->top() > ink.y;  // under the words it bobs up to them
            if (const double gap = gapBetween(*mark, ink); beside && gap < markGap * designScale())
                faults("the continue mark of the tip {} stands {:.0f} points from its words; leave it {:.0f} points",
                       nameOf(*each->tip), gap / designScale(), markGap);
        });
    }
}

constexpr Rule RULES[] = {
    {"tip-over", Family::Tips, false, checkTipOver},
    {"tip-near", Family::Tips, false, checkTipNear},
    {"tip-size", Family::Tips, false, checkTipSize},
    {"tip-letters", Family::Tips, false, checkTipLetters},
    {"tip-in-cell", Family::Tips, false, checkTipInCell},
    {"tip-words", Family::Tips, false, checkTipWords},
    {"tip-continue-mark", Family::Tips, false, checkContinueMark},
    {"tip-in-dialog", Family::Tips, false, checkTipInDialog},
};

}  // namespace

std::span<const Rule> tipRules() { return RULES; }

std::vector<ShownTip> tipsShownIn(const Scene& scene) {
    std::vector<ShownTip> shown;
    for (const Tip* each : tipsIn(scene))
        shown.push_back({each->tip.get(), each->frame.get(), each->pointed ? each->pointed.get() : nullptr});
    return shown;
}

namespace {

// A large panel of a screen, as the page of a hero's equipment, frames what it holds as a dialog's frame does.
bool isLargePanel(const Seen& seen) {
    constexpr double smallestPanel = 0.2;  // of the design size's area
    return seen.backing && !as<Cover>(seen.widget) && !seen.shown.contains(director::visibleRect()) &&
           areaOf(seen.shown) >= smallestPanel * areaOf(Rect{{}, director::designSize});
}

bool isDrawnFrame(const Seen& seen) {
    const bool sliced = std::ranges::any_of(seen.widget->shownPictures(),
                                            [](const std::string& path) { return art::describe(path).slice.any(); });
    return (seen.backing || sliced) && (isDialogFrame(seen) || isBand(seen));
}

}  // namespace

bool liesAcrossHeader(const Scene& scene, const ShownTip& tip, const Rect& box) {
    Around around;
    std::vector<Rect> edges;
    readUnder(scene, *tip.frame, edges, around);
    return liesAcrossHeader(tip.tip->worldBox(), box, around.read);
}

bool standsOnBorder(const Rect& pointed, const Rect& strip) {
    return !pointed.isEmpty() && strip.intersects(pointed.inset(-tipBorderRoom * designScale()));
}

std::vector<FrameBorder> tipBordersUnder(const Survey& under, double room, double bandRoom) {
    std::vector<FrameBorder> borders;
    for (const Seen& seen : under.seen) {
        const bool picture = isPanelPicture(seen) && !isIcon(seen) && !seen.widget->isReadPicture();
        if (!isDrawnFrame(seen) && !isLargePanel(seen) && !picture) continue;
        const bool upright = isDialogFrame(seen) || isLargePanel(seen) || picture, band = isBand(seen);
        const std::vector<Rect> strips = borderStrips(*seen.widget, seen.shown, upright, band ? bandRoom : room);
        for (std::size_t side = 0; side < strips.size(); ++side)
            borders.push_back({strips[side], seen.widget, seen.shown, side == 1, band});
    }
    return borders;
}

std::optional<Rect> pictureFigureOf(const Widget& widget) {
    if (!isFigurePicture(widget, widget.worldBox())) return std::nullopt;
    const std::optional<Face> face = faceOf(widget);
    if (!face) return std::nullopt;
    constexpr double corner = 0.03;  // of the picture's sides, in from each corner
    int inked = 0;
    for (const double across : {corner, 1 - corner}) {
        for (const double down : {corner, 1 - corner}) inked += inksAt(face->path, across, down) ? 1 : 0;
    }
    return inked <= 1 ? solidPart(*face) : std::nullopt;
}

bool isCarriedBubble(const Node& node) {
    if (!node.isStacked() || walksAbout(node) || !node.isVisible()) return false;
    const auto words = [](const auto& self, const Node& each) -> bool {
        if (!each.isVisible()) return false;
        if (const auto* text = as<Text>(&each); text && !text->getString().empty()) return true;
        return std::ranges::any_of(each.children(), [&](const Node* child) { return self(self, *child); });
    };
    return words(words, node);
}

namespace {

// The empty cells of a list of like items laid in rows and columns: those that its lattice has and no item fills, where
// but the last row or column falls short.
std::vector<Rect> emptyCellsOf(const ListView& list, const Rect& shown) {
    std::vector<Rect> items;
    for (const Node* item : list.getItems()) {
        if (item->isVisible()) items.push_back(item->worldBox());
    }
    if (items.size() < 2) return {};
    const Size size = items.front().size();
    const auto alike = [&](const Rect& box) {
        return std::abs(box.width - size.width) <= tolerance && std::abs(box.height - size.height) <= tolerance;
    };
    if (!std::ranges::all_of(items, alike)) return {};
    std::vector<double> columns, rows;
    const auto addTo = [](std::vector<double>& lines, double at) {
        if (std::ranges::none_of(lines, [&](double line) { return std::abs(line - at) <= tolerance; }))
            lines.push_back(at);
    };
    for (const Rect& box : items) {
        addTo(columns, box.x);
        addTo(rows, box.y);
    }
    const std::size_t cells = columns.size() * rows.size();
    if (columns.size() < 2 || rows.size() < 2 || cells - items.size() >= std::min(columns.size(), rows.size()))
        return {};
    std::vector<Rect> empty;
    for (const double x : columns) {
        for (const double y : rows) {
            const Rect cell{x, y, size.width, size.height};
            const bool filled =
                std::ranges::any_of(items, [&](const Rect& box) { return box.contains(cell.center()); });
            if (const Rect seen = cell.intersection(shown); !filled && !seen.isEmpty()) empty.push_back(seen);
        }
    }
    return empty;
}

}  // namespace

std::vector<Rect> emptyCellsUnder(const Survey& under) {
    std::vector<Rect> empty;
    for (const Seen& seen : under.seen) {
        if (const auto* list = dynamic_cast<const ListView*>(seen.widget); list && !seen.stack)
            std::ranges::copy(emptyCellsOf(*list, seen.shown), std::back_inserter(empty));
    }
    return empty;
}

std::vector<Rect> tagsUnder(const Survey& under) {
    std::vector<Rect> tags;
    for (const Seen& seen : under.seen) {
        const Node* carrier = seen.widget->getParent();
        const bool onAnIcon =
            carrier && (as<ImageView>(carrier) || as<Button>(carrier)) && !carrier->shownPictures().empty();
        if (seen.widget->isReadPicture() && as<ImageView>(seen.widget) && seen.drawn && onAnIcon &&
            !carrier->worldBox().contains(seen.shown))
            tags.push_back(seen.shown);
    }
    return tags;
}

std::vector<Rect> barsUnder(const Survey& under) {
    constexpr double smallest = 0.2, widest = 0.9, tallest = 0.25;  // of the window: a frame's least, a band's
    const Rect window = director::visibleRect();
    const double near = 2 * tipWindowRoom * designScale();
    std::vector<Rect> bars;
    for (const Seen& seen : under.seen) {
        const Rect& box = seen.box;
        const bool atAnEdge = box.y - window.y <= near || window.top() - box.top() <= near;
        if (seen.backing && seen.drawn && !seen.stack && !as<Cover>(seen.widget) && atAnEdge &&
            areaOf(box) < smallest * areaOf(window) && box.width < widest * window.width &&
            box.height <= tallest * window.height)
            bars.push_back(box);
    }
    return bars;
}

bool isWithinTip(const Node& node) {
    return std::ranges::any_of(state<Tips>().shown,
                               [&](const Tip& each) { return each.tip && node.isWithin(each.tip.get()); });
}

}  // namespace audit

void auditAsTip(const Node& tip, const Node& frame, const Node* pointed, bool waitsForTap,
                std::optional<Rect> keptInView) {
    auto& shown = state<audit::Tips>().shown;
    std::erase_if(shown, [&](const audit::Tip& each) { return !each.tip || each.tip == &tip; });
    shown.push_back({&tip, &frame, pointed, pointed != nullptr, waitsForTap, keptInView});
}

void auditAsScriptedTip(const Node& tip, bool scripted) {
    auto& kept = state<audit::Tips>().scripted;
    std::erase_if(kept, [&](const Weak<const Node>& each) { return !each || each == &tip; });
    if (scripted) kept.emplace_back(&tip);
}
