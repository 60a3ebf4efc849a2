#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/art/art.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr double windowRoom = 6;     // design points, from a tip to the window's edge
constexpr double stepAcross = 8;     // design points between the places weighed for a tip
constexpr double stepUp = 4;         // design points between the places weighed for a tip
constexpr double middleShare = .04;  // of the window's width, by which a tip across the middle may stand off it
constexpr double stripBreadth = 40;  // design points, the most of a frame past a tip's edge that reads as a strip of it
constexpr double clearance = 4;      // design points, from a tip set by its button to what it leaves in view

struct Read {
    const Widget* widget;
    Rect box;
    bool words;  // a line of words, cut however long it is
    bool icon;   // an item's or a hero's picture, cut however small the tip
};

// What a player reads of the screens under a tip: the words (with the plate that they stand on alone), the buttons, the
// pictures that write words, as a title's plate, and the icons, as a grid's items.
std::vector<Read> readUnder(const Survey& under) {
    std::vector<Read> read;
    for (const Seen& seen : under.seen) {
        if (seen.stack || seen.shown.isEmpty()) continue;
        if (seen.text) {
            read.push_back({seen.widget, seen.read, true, false});
        } else if ((as<Button>(seen.widget) && seen.drawn) || seen.picturedWords || seen.widget->isReadPicture()) {
            read.push_back({seen.widget, seen.shown, false, seen.widget->isReadPicture()});
        }
    }
    return read;
}

// The tip lies across it, hiding some of it and leaving the rest in view; a button or a plate larger than the tip is
// its ground, not an icon, which cut reads as half an item.
bool cuts(const Rect& tip, const Read& read) {
    const Rect& box = read.box;
    if (!read.words && !read.icon && (box.width > tip.width || box.height > tip.height)) return false;
    const Rect common = tip.intersection(box);
    return common.width > tolerance && common.height > tolerance && !tip.inset(-tolerance).contains(box);
}

const Read* firstCut(const Rect& tip, const std::vector<Read>& read) {
    const auto cut = std::ranges::find_if(read, [&](const Read& each) { return cuts(tip, each); });
    return cut == read.end() ? nullptr : &*cut;
}

// A frame of the screens under a tip, as a grid's cell, and what a player reads in it.
struct Frame {
    const Widget* widget;
    Rect box;
    std::vector<Rect> holds;
    std::vector<Rect> items;   // the icons that it holds in no row of their own, as a set's curios in its row
    std::vector<Rect> worded;  // the words, buttons and worded pictures that it holds
    bool inRow = false;        // one of a row or a column of three or more frames of its size, as task cards
};

// Whether two other frames of the same size stand level with it, or in line with it.
bool hasLikeFrames(const Rect& box, const std::vector<Rect>& sliced) {
    const auto like = [&](const Rect& each, bool level) {
        const bool sized =
            std::abs(each.width - box.width) < tolerance && std::abs(each.height - box.height) < tolerance;
        return each != box && sized && std::abs(level ? each.y - box.y : each.x - box.x) < tolerance;
    };
    return std::ranges::count_if(sliced, [&](const Rect& each) { return like(each, true); }) >= 2 ||
           std::ranges::count_if(sliced, [&](const Rect& each) { return like(each, false); }) >= 2;
}

// A frame drawn in nine slices, as a cell's.
bool isSlicedFrame(const Seen& seen) {
    const auto sliced = [](const std::string& path) { return art::describe(path).slice.any(); };
    return isFramed(seen) && std::ranges::any_of(seen.widget->shownPictures(), sliced);
}

// Whether an icon stands in a row of its own within a frame: a frame inside that one and larger than the icon's own,
// as an item of a task's row in a list's panel.
bool inRowWithin(const Rect& icon, const Rect& outer, const std::vector<Rect>& sliced) {
    constexpr double own = 2;  // the most that an icon's own frame is larger than it, in area
    return std::ranges::any_of(sliced, [&](const Rect& row) {
        return row != outer && outer.contains(row) && row.contains(icon) && areaOf(row) > own * areaOf(icon);
    });
}

std::vector<Frame> framesUnder(const Survey& under, const std::vector<Read>& read) {
    std::vector<Rect> sliced;
    for (const Seen& seen : under.seen) {
        if (!seen.stack && isSlicedFrame(seen)) sliced.push_back(seen.shown);
    }
    std::vector<Frame> frames;
    for (const Seen& seen : under.seen) {
        if (seen.stack || !isSlicedFrame(seen)) continue;
        Frame frame{seen.widget, seen.shown, {}, {}, {}, hasLikeFrames(seen.shown, sliced)};
        for (const Read& each : read) {
            if (!seen.shown.contains(each.box) || each.box.contains(seen.shown)) continue;
            frame.holds.push_back(each.box);
            if (each.icon && !inRowWithin(each.box, seen.shown, sliced)) frame.items.push_back(each.box);
            if (!each.icon) frame.worded.push_back(each.box);
        }
        if (!frame.holds.empty()) frames.push_back(std::move(frame));
    }
    return frames;
}

// All that a player looks at under a tip, pictures and figures too.
std::vector<Rect> lookedAtUnder(const Survey& under) {
    std::vector<Rect> looked;
    for (const Seen& seen : under.seen) {
        if (!seen.stack && seen.drawn && !seen.shown.isEmpty()) looked.push_back(seen.shown);
    }
    return looked;
}

// The tip lies across what it does not cover whole, or stands within a hair of it, as the tops of a number's digits
// along its edge.
bool crowds(const Rect& tip, const Rect& box) {
    const Rect common = tip.inset(-clearance * designScale()).intersection(box);
    return common.width > 0 && common.height > 0 && !tip.contains(box);
}

// The tip hides all that a frame holds and leaves only a strip of it in view past its edges, as a cell a little
// taller than the tip: it reads as an empty cell cut off.
bool empties(const Rect& tip, const Frame& frame) {
    const Rect& box = frame.box;
    const double widest = std::max({tip.x - box.x, box.right() - tip.right(), tip.y - box.y, box.top() - tip.top()});
    const Rect common = tip.intersection(box);
    const bool across = common.width > tolerance && common.height > tolerance && !tip.inset(-tolerance).contains(box);
    return across && widest < stripBreadth * designScale() &&
           std::ranges::all_of(frame.holds, [&](const Rect& held) { return tip.inset(-tolerance).contains(held); });
}

const Frame* firstEmptied(const Rect& tip, const std::vector<Frame>& frames) {
    const auto emptied = std::ranges::find_if(frames, [&](const Frame& frame) { return empties(tip, frame); });
    return emptied == frames.end() ? nullptr : &*emptied;
}

// The tip, over most of the width of a frame about as wide as itself and less than twice as tall, ends inside it,
// hiding some of the items that the frame holds and leaving the rest in view, as a list's row whose heading and first
// lines of items it hides over its last line: it reads as a row cut in two.
bool cutsRow(const Rect& tip, const Frame& frame) {
    constexpr double most = 0.9;
    const Rect& box = frame.box;
    const Rect common = tip.intersection(box);
    if (common.width < most * std::max(box.width, tip.width) || box.height >= 2 * tip.height) return false;
    const bool endsInside = tip.y > box.y + tolerance || tip.top() < box.top() - tolerance;
    const auto hidden = [&](const Rect& item) { return tip.inset(-tolerance).contains(item); };
    return endsInside && std::ranges::any_of(frame.items, hidden) &&
           std::ranges::any_of(frame.items, [&](const Rect& item) { return !tip.intersects(item); });
}

// The tip lies across a frame of a row or a column of three or more of its size, as a board's task cards, hiding some
// of the words and buttons that it holds and leaving the rest in view, where the frame is less than twice as tall as
// the tip or the tip hides its heading (words in its upper third): the card's name hidden over its button, or its
// button under its name, it reads as cut in two. Over a taller card's pictures and lower lines the tip stands on it as
// on its ground.
bool cutsCard(const Rect& tip, const Frame& frame) {
    const Rect& box = frame.box;
    const Rect common = tip.intersection(box);
    const bool across = common.width > tolerance && common.height > tolerance && !tip.inset(-tolerance).contains(box);
    if (!frame.inRow || frame.worded.empty() || !across) return false;
    const auto inView = [&](const Rect& held) {
        const Rect lap = tip.intersection(held);
        return lap.width <= tolerance || lap.height <= tolerance;
    };
    const auto hidden = [&](const Rect& held) { return tip.inset(-tolerance).contains(held); };
    const auto heading = [&](const Rect& held) { return held.top() > box.top() - box.height / 3 && hidden(held); };
    return (box.height < 2 * tip.height || std::ranges::any_of(frame.worded, heading)) &&
           std::ranges::any_of(frame.worded, hidden) && std::ranges::any_of(frame.worded, inView);
}

const Frame* firstRowCut(const Rect& tip, const std::vector<Frame>& frames) {
    const auto cut =
        std::ranges::find_if(frames, [&](const Frame& frame) { return cutsRow(tip, frame) || cutsCard(tip, frame); });
    return cut == frames.end() ? nullptr : &*cut;
}

// The tip grown over the frames that it cuts in two, so that it covers them whole, as over two task cards of a row.
Rect grownOverRowsCut(const Rect& tip, const std::vector<Frame>& frames) {
    Rect grown = tip;
    for (const Frame& frame : frames) {
        if (cutsRow(tip, frame) || cutsCard(tip, frame)) grown = grown.united(frame.box);
    }
    return grown;
}

// Across one edge of a frame that does not hold its opener, the tip laps a band of it under a strip deep and leaves the
// rest in view, as the foot of a panel beside its button that reaches a little lower than the button, which reads as
// a tip set down short of its place; or it hides all that the frame holds and leaves a strip of it in view on the far
// side, which reads as a sliver of a panel.
bool leavesBand(const Rect& tip, const Frame& frame, const Rect& opener) {
    const double strip = stripBreadth * designScale();
    const Rect& box = frame.box;
    const Rect common = tip.intersection(box);
    if (box.contains(opener) || common.width <= tolerance || common.height <= tolerance) return false;
    const bool bare =
        std::ranges::all_of(frame.holds, [&](const Rect& held) { return tip.inset(-tolerance).contains(held); });
    const auto band = [&](double lap, double side) {
        const double left = side - lap;
        return (lap < strip && left > strip) || (bare && left > tolerance && left < strip);
    };
    const bool upOrDown = (tip.y < box.y) != (tip.top() > box.top());
    const bool sideways = (tip.x < box.x) != (tip.right() > box.right());
    return (upOrDown && band(common.height, box.height)) || (sideways && band(common.width, box.width));
}

const Frame* firstBanded(const Rect& tip, const std::vector<Frame>& frames, const Rect& opener) {
    const auto banded =
        std::ranges::find_if(frames, [&](const Frame& frame) { return leavesBand(tip, frame, opener); });
    return banded == frames.end() ? nullptr : &*banded;
}

// The frame of the dialog that holds a tip's opener, where a dialog's cover dims the screens beneath it: the largest
// frame about the opener.
std::optional<Rect> dialogOf(const Survey& under, const Rect& opener) {
    if (!under.covered) return std::nullopt;
    std::optional<Rect> dialog;
    for (const Seen& frame : under.seen) {
        if (isDialogFrame(frame) && frame.shown.contains(opener) && (!dialog || areaOf(frame.shown) > areaOf(*dialog)))
            dialog = frame.shown;
    }
    return dialog;
}

// Where a tip may stand: within the window, and within the frame of the dialog that holds its opener.
Rect roomOf(const Survey& under, const Rect& opener) {
    const Rect window = director::visibleRect();
    const std::optional<Rect> dialog = dialogOf(under, opener);
    return dialog ? dialog->intersection(window) : window;
}

// What a tip's place keeps to: within its room and clear of its opener, against it or across the middle of the window,
// cutting nothing that a player reads and emptying no frame.
struct Ground {
    Rect opener, inside;
    const std::vector<Read>& read;
    const std::vector<Frame>& frames;
    const std::vector<Rect>& looked;

    bool fits(const Rect& box, bool middle) const {
        return inside.contains(box) && !box.intersects(opener) && (middle || standsAgainst(box, opener)) &&
               !firstCut(box, read) && !firstEmptied(box, frames) && !firstRowCut(box, frames);
    }
    // Against its opener, where it also laps no frame's edge and keeps clear of the words, the icons and the pictures
    // no larger than itself that it leaves in view.
    bool fitsClean(const Rect& box) const {
        const auto smaller = [&](const Rect& each) { return each.width <= box.width && each.height <= box.height; };
        return fits(box, false) && !firstBanded(box, frames, opener) &&
               std::ranges::none_of(looked, [&](const Rect& each) { return smaller(each) && crowds(box, each); }) &&
               std::ranges::none_of(read, [&](const Read& each) {
                   return (each.words || each.icon || smaller(each.box)) && crowds(box, each.box);
               });
    }
};

// The first place of the tip's size, as it is drawn, within the ground, bottom up, that `fits` takes: across the middle
// of the window (`fits(box, true)`) or anywhere else along its row.
template <typename Fits>
std::optional<Rect> placeOf(Size size, const Rect& inside, Fits fits) {
    const double scale = designScale();
    for (double y = inside.y; y + size.height <= inside.top(); y += stepUp * scale) {
        const double across = director::visibleRect().center().x - size.width / 2;
        if (const Rect box{across, y, size.width, size.height}; fits(box, true)) return box;
        for (double x = inside.x; x + size.width <= inside.right(); x += stepAcross * scale) {
            if (const Rect box{x, y, size.width, size.height}; fits(box, false)) return box;
        }
    }
    return std::nullopt;
}

// A place of the tip's size against its opener or across the middle of the window, where it fits.
std::optional<Rect> roomFor(Size size, const Ground& ground) {
    return placeOf(size, ground.inside, [&](const Rect& box, bool middle) { return ground.fits(box, middle); });
}

// A place of the tip's size against its opener that leaves nothing cut, no sliver of a picture and no frame lapped.
std::optional<Rect> cleanRoomFor(Size size, const Ground& ground) {
    return placeOf(size, ground.inside, [&](const Rect& box, bool middle) { return !middle && ground.fitsClean(box); });
}

// A tip stands away from its opener where it is not against it within twice its own height, as across the middle of
// the window far under a button in a panel's corner: it reads as the rules of something else.
bool standsAway(const Rect& tip, const Rect& opener) {
    const bool across = tip.x < opener.right() && opener.x < tip.right();
    const bool level = tip.y < opener.top() && opener.y < tip.top();
    const double reach = 2 * tip.height;
    return !(across && std::max(tip.y - opener.top(), opener.y - tip.top()) <= reach) &&
           !(level && std::max(tip.x - opener.right(), opener.x - tip.right()) <= reach);
}

bool isWithinMiddle(const Rect& tip) {
    const Rect window = director::visibleRect();
    return std::abs(tip.center().x - window.center().x) <= middleShare * window.width;
}

// Across a title, a worded plate, a button or an icon the tip leaves a sliver in view that reads as cut, where the
// window has room for it of its size against its button or across the middle, clear of them; over all that a frame
// holds it leaves a strip of the frame in view, or across a row it hides some of the row's items and leaves the rest,
// where it has such room or room to cover the frame whole.
bool judgeCuts(const Seen& tip, const Ground& ground, Faults& faults) {
    const Read* cut = firstCut(tip.shown, ground.read);
    const Frame* emptied = cut ? nullptr : firstEmptied(tip.shown, ground.frames);
    if (!emptied && !cut) emptied = firstRowCut(tip.shown, ground.frames);
    if (!cut && !emptied) return false;
    std::optional<Rect> room = roomFor(tip.shown.size(), ground);
    if (!room && emptied && ground.fits(tip.shown.united(emptied->box), false)) room = tip.shown.united(emptied->box);
    if (const Rect whole = grownOverRowsCut(tip.shown, ground.frames); !room && !cut && ground.fits(whole, false))
        room = whole;
    if (!room) return true;
    const double scale = designScale();
    faults(
        "the tip {} lies across {}, leaving some of it in view; cover it whole or keep clear of it, as at ({:.0f}, "
        "{:.0f}) points{}",
        nameOf(*tip.widget), nameOf(cut ? *cut->widget : *emptied->widget), room->x / scale, room->y / scale,
        isWithinMiddle(*room) ? ", across the middle" : ", against its opener");
    return true;
}

// Rules that their layout sets on a screen of their own, as a centred panel over the screen whose button opened them,
// stand where they do whatever room the window has: across a word, a button or an icon they are drawn to cover it
// whole or keep clear of it, as over the cells of a calendar.
void judgeLaidOutCuts(const Seen& tip, const Ground& ground, Faults& faults) {
    const Read* cut = firstCut(tip.shown, ground.read);
    const Frame* emptied = cut ? nullptr : firstEmptied(tip.shown, ground.frames);
    if (!cut && !emptied) return;
    faults("the rules {} lie across {}, leaving some of it in view; lay them out to cover it whole or keep clear of it",
           nameOf(*tip.widget), nameOf(cut ? *cut->widget : *emptied->widget));
}

// The tip laps the edge of a frame beside its button's or leaves a strip of a frame that it bares, where it has room
// against its button clear of every frame's edge, or room to cover that frame whole.
void judgeBands(const Seen& tip, const Ground& ground, Faults& faults) {
    const Frame* banded = firstBanded(tip.shown, ground.frames, ground.opener);
    if (!banded) return;
    std::optional<Rect> room = cleanRoomFor(tip.shown.size(), ground);
    if (const Rect whole = tip.shown.united(banded->box); !room && ground.fitsClean(whole)) room = whole;
    if (!room) return;
    const double scale = designScale();
    faults(
        "the tip {} laps the edge of {}, leaving the rest of it in view; cover it whole or keep clear of its edge, as "
        "at ({:.0f}, {:.0f}) points",
        nameOf(*tip.widget), nameOf(*banded->widget), room->x / scale, room->y / scale);
}

// Far from its button, the tip reads as the rules of something else, where it has room against its button that
// leaves nothing cut.
void judgeAway(const Seen& tip, const Ground& ground, Faults& faults) {
    if (!standsAway(tip.shown, ground.opener)) return;
    const std::optional<Rect> room = cleanRoomFor(tip.shown.size(), ground);
    if (!room) return;
    const double scale = designScale();
    faults("the tip {} stands far from its button, though it has room against it, as at ({:.0f}, {:.0f}) points",
           nameOf(*tip.widget), room->x / scale, room->y / scale);
}

// A rule's tip, hung from the button that opens it, covers what it lies over whole or keeps clear of it, and stands by
// its button where it has room there. Over a dialog it stands within the dialog's frame.
void checkTipCuts(Scene& scene, Faults& faults) {
    for (const Seen& tip : scene.survey.seen) {
        const Node* opener = openerOfHungTip(*tip.widget);
        if (!opener || tip.shown.isEmpty()) continue;
        const Survey under = surveyWithout(scene.node, *bandOf(*tip.widget));
        const std::vector<Read> read = readUnder(under);
        const std::vector<Frame> frames = framesUnder(under, read);
        const std::vector<Rect> looked = lookedAtUnder(under);
        const Rect by = opener->worldBox();
        if (const std::optional<Rect> dialog = dialogOf(under, by);
            dialog && !dialog->inset(-tolerance).contains(tip.shown)) {
            faults("the tip {} runs past the frame of its dialog, over the screen beneath; wrap it within the dialog",
                   nameOf(*tip.widget));
            continue;
        }
        const Ground ground{by, roomOf(under, by).inset(windowRoom * designScale()), read, frames, looked};
        // Rules laid out on their opener's own screen, as a note on a mode's board, are judged as they stand there.
        if (isLaidOutTip(*tip.widget) && !opener->isWithin(bandOf(*tip.widget))) {
            judgeLaidOutCuts(tip, ground, faults);
            continue;
        }
        if (judgeCuts(tip, ground, faults) || isLaidOutTip(*tip.widget)) continue;
        judgeBands(tip, ground, faults);
        judgeAway(tip, ground, faults);
    }
}

constexpr Rule RULES[] = {
    {"tip-cuts", Family::Geometry, false, checkTipCuts},
};

}  // namespace

std::span<const Rule> hungTipRules() { return RULES; }

}  // namespace audit
