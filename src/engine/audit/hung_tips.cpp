#include <algorithm>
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
};

// A frame drawn in nine slices, as a cell's.
bool isSlicedFrame(const Seen& seen) {
    const auto sliced = [](const std::string& path) { return art::describe(path).slice.any(); };
    return isFramed(seen) && std::ranges::any_of(seen.widget->shownPictures(), sliced);
}

std::vector<Frame> framesUnder(const Survey& under, const std::vector<Read>& read) {
    std::vector<Frame> frames;
    for (const Seen& seen : under.seen) {
        if (seen.stack || !isSlicedFrame(seen)) continue;
        Frame frame{seen.widget, seen.shown, {}};
        for (const Read& each : read) {
            if (seen.shown.contains(each.box) && !each.box.contains(seen.shown)) frame.holds.push_back(each.box);
        }
        if (!frame.holds.empty()) frames.push_back(std::move(frame));
    }
    return frames;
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

    bool fits(const Rect& box, bool middle) const {
        return inside.contains(box) && !box.intersects(opener) && (middle || standsAgainst(box, opener)) &&
               !firstCut(box, read) && !firstEmptied(box, frames);
    }
};

// A place of the tip's size, as it is drawn, against its opener or across the middle of the window, where it fits.
std::optional<Rect> roomFor(Size size, const Ground& ground) {
    const double scale = designScale();
    const Rect& inside = ground.inside;
    const auto fits = [&](const Rect& box, bool middle) { return ground.fits(box, middle); };
    for (double y = inside.y; y + size.height <= inside.top(); y += stepUp * scale) {
        const double across = director::visibleRect().center().x - size.width / 2;
        const Rect middle{across, y, size.width, size.height};
        if (fits(middle, true)) return middle;
        for (double x = inside.x; x + size.width <= inside.right(); x += stepAcross * scale) {
            const Rect box{x, y, size.width, size.height};
            if (fits(box, false)) return box;
        }
    }
    return std::nullopt;
}

bool isWithinMiddle(const Rect& tip) {
    const Rect window = director::visibleRect();
    return std::abs(tip.center().x - window.center().x) <= middleShare * window.width;
}

// A rule's tip, hung from the button that opens it, covers what it lies over whole or keeps clear of it: across a
// title, a worded plate, a button or an icon it leaves a sliver in view that reads as cut, as the foot of a list's
// title under its edge, where the window has room for it of its size against its button or across the middle, clear of
// them; over all that a frame holds it leaves a strip of the frame in view, as of a cell a little taller than the tip,
// where it has such room or room to cover the frame whole. Over a dialog it stands within the dialog's frame.
void checkTipCuts(Scene& scene, Faults& faults) {
    for (const Seen& tip : scene.survey.seen) {
        const Node* opener = openerOfHungTip(*tip.widget);
        if (!opener || tip.shown.isEmpty()) continue;
        const Survey under = surveyWithout(scene.node, *bandOf(*tip.widget));
        const std::vector<Read> read = readUnder(under);
        const std::vector<Frame> frames = framesUnder(under, read);
        const Rect by = opener->worldBox();
        if (const std::optional<Rect> dialog = dialogOf(under, by);
            dialog && !dialog->inset(-tolerance).contains(tip.shown)) {
            faults("the tip {} runs past the frame of its dialog, over the screen beneath; wrap it within the dialog",
                   nameOf(*tip.widget));
            continue;
        }
        const Read* cut = firstCut(tip.shown, read);
        const Frame* emptied = cut ? nullptr : firstEmptied(tip.shown, frames);
        if (!cut && !emptied) continue;
        const double scale = designScale();
        const Ground ground{by, roomOf(under, by).inset(windowRoom * scale), read, frames};
        std::optional<Rect> room = roomFor(tip.shown.size(), ground);
        if (!room && emptied && ground.fits(tip.shown.united(emptied->box), false))
            room = tip.shown.united(emptied->box);
        if (!room) continue;
        faults(
            "the tip {} lies across {}, leaving some of it in view; cover it whole or keep clear of it, as at ({:.0f}, "
            "{:.0f}) points{}",
            nameOf(*tip.widget), nameOf(cut ? *cut->widget : *emptied->widget), room->x / scale, room->y / scale,
            isWithinMiddle(*room) ? ", across the middle" : ", against its opener");
    }
}

constexpr Rule RULES[] = {
    {"tip-cuts", Family::Geometry, false, checkTipCuts},
};

}  // namespace

std::span<const Rule> hungTipRules() { return RULES; }

}  // namespace audit
