#include "features/guide/tip_place.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <compare>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/weak.h"
#include "engine/art/art.h"
#include "engine/audit.h"
#include "engine/audit/survey.h"
#include "engine/audit/tips.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/figure.h"
#include "engine/notice_place.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "tables/guide_steps.h"
#include "ui/balanced_lines.h"
#include "widgets/large_card.h"

namespace {

constexpr double SHIFT_STEP = 8;  // design points
constexpr double FINE_STEP = 2;   // design points, of the last steps, out to the best place found
constexpr double EDGE_GAP = 0.5;  // design points, between a tip and what it stands on or under
// Design points that a place may fall short of the room that a stacked tip keeps on a side and keep it all the same: a
// rounding's worth, which no player sees, as where the room of a tip at a size just fills the gap between two rows.
constexpr double ROOM_HAIR = 0.5;
constexpr double SCALE_HAIR = 0.01;  // of the script's size: a size this much smaller is the same

constexpr double TALLEST_PLAQUE = 3;  // times the height of the title on it

constexpr double LARGEST_GROUND = 0.25;  // of the window

constexpr double SMALLEST_ICON = 40, LARGEST_ICON = 130;  // design points, of an icon's side
constexpr double SQUARE = 1.3;                            // the most that an icon's long side is of its short one

constexpr double SMALLEST_FRAME = 0.2;  // of the design size's area: a dialog's frame, or a screen's
constexpr double WIDEST_SHARE = 0.9;    // of the window's width, that a band across it spans at the least
constexpr double BAND_SHARE = 0.25;     // of the window's height, that a band across it spans at the most

// Where the script's tip covers something at every place, one drawn tight about its portrait and its words is tried,
// and then narrower ones, their words wrapping in more lines, but never so narrow that a line holds a word or two.
constexpr double WORDS_WIDTHS[] = {TIP_WORDS_WIDTH, 200, 150, 110, 90};  // design points, the script's first
constexpr std::size_t WIDE_WORDS = 3;  // of those widths, the first, which wrap a tip's line in two or three lines
// Sought again at `tipLargeScale`, a tip beside the widget that its step points at may also lay its words in longer
// lines, as in a low band over a panel, where it was drawn smaller; after the others, so that it keeps their shapes
// where they fit.
constexpr double LONG_WORDS_WIDTH = 380;
constexpr double WORDS_ROOM = 64;                   // design points of a tip's height beside those of its words
constexpr double TIGHT_MARGIN = 8, TIGHT_GAP = 12;  // design points: about a tight tip's contents, and between them
constexpr double WORDS_INSET = 16;                  // design points between a tight tip's words and its edges
// Design points of the portrait's side on a banner of its natural size: it fills the banner's height but for a margin,
// so that the words, where the script sets them, stand beside it rather than across a blank.
constexpr double SCRIPTED_PORTRAIT = 114;
// Points of the tip's own between a tight tip's words and the mark after them, and the least design points that that
// leaves however small the tip is drawn, as the mark keeps its size: nearer, it reads as a letter of the last word.
constexpr double MARK_GAP = 12, LEAST_MARK_GAP = 9;
// The mark is the story dialog's sign, 34 by 28 design points as drawn whatever the tip's size, and reads as the same.
// Design points, so drawn: its middle from the tip's lower right corner; the room that it takes out to its left edge,
// beside the words of a banner; and the room under the words of a tight tip, where it stands as a story dialog's does,
// up to its top with a hair. It bobs up by some points of the tip's own.
constexpr Vec2 CONTINUE_INSET{23, 17};
constexpr double CONTINUE_ROOM = CONTINUE_INSET.x + 17, CONTINUE_BELOW = CONTINUE_INSET.y + 15;
constexpr double CONTINUE_BOB = 8;
// Times `tipReach`, that a tip of a line or two may stand from its widget before one stacked over a column of words
// stands beside it: the short lines read worse than a few more points to look across.
constexpr double LINES_REACH = 2;
// Lines that a tip's words wrap in beside its widget that read as a column squeezed into a narrow room.
constexpr std::size_t SQUEEZED_LINES = 3;
// An amount on each side of a box: of room that a place keeps about the tip, as a share of `tipRoom` or in points.
struct Sides {
    double left, right, below, above;
    auto operator<=>(const Sides&) const = default;
    Sides operator*(double times) const { return {left * times, right * times, below * times, above * times}; }
    Sides operator-(const Sides& less) const {
        return {left - less.left, right - less.right, below - less.below, above - less.above};
    }
};
// The room that a place keeps about the tip, as a share of `tipRoom` on its left and right (`sides`) and above and
// below it (`ends`), and whether it stands beside the widget that the step points at. A tip away from its widget loses
// the player: beside it with a quarter of the room, which still leaves a hair between the tip and a value beside it,
// comes before away from it with all of it, and beside it with none before away from it with any. Where a tip is
// cramped between two things on one axis only, it keeps all the room on the other before it is cramped on both: it
// stands off a frame beside it though a row above leaves it little. Each side is judged on its own: a tip that keeps
// all the room on one side of an axis and the share on the other comes before one that keeps the share on both.
struct Room {
    double sides, ends;
    bool beside;
};
constexpr Room ROOMS[] = {{1, 1, true},     {1, 0.5, true},      {0.5, 1, true},     {0.5, 0.5, true},
                          {1, 0.25, true},  {0.25, 1, true},     {0.25, 0.25, true}, {1, 1, false},
                          {1, 0.5, false},  {0.5, 1, false},     {0.5, 0.5, false},  {1, 0.25, false},
                          {0.25, 1, false}, {0.25, 0.25, false}, {0, 0, true},       {0, 0, false}};
constexpr Sides ALL_ROUND{1, 1, 1, 1};

// The shares on either side of an axis that keep `share` of the room: all of it on one side before `share` on both.
std::vector<std::vector<std::pair<double, double>>> axisTiers(double share) {
    if (share <= 0 || share >= 1) return {{{share, share}}};
    return {{{1, share}, {share, 1}}, {{share, share}}};
}

// The rooms on each side that keep `room`, from the most to the least: each tier's places are alike, and the nearest of
// them is taken.
std::vector<std::vector<Sides>> tiersOf(const Room& room) {
    const auto across = axisTiers(room.sides), upright = axisTiers(room.ends);
    std::vector<std::vector<Sides>> tiers(across.size() + upright.size() - 1);
    for (std::size_t x = 0; x < across.size(); ++x) {
        for (std::size_t y = 0; y < upright.size(); ++y) {
            for (const auto& [left, right] : across[x]) {
                for (const auto& [below, above] : upright[y]) tiers[x + y].push_back({left, right, below, above});
            }
        }
    }
    return tiers;
}

// A place squeezed on an axis, with less than all the room on either side of it.
bool isSqueezed(const Sides& room) {
    return std::max(room.left, room.right) < 1 || std::max(room.below, room.above) < 1;
}

// The places of a row of `ROOMS`, of one kind: those that keep all the room on one side of each axis, or those
// squeezed.
struct RoomPlaces {
    Room room;
    std::vector<std::vector<Sides>> tiers;
    bool squeezed;
};

// Which of the places of `ROOMS` a search takes: all of them, or only those that keep all the room on one side of each
// axis, or only the squeezed ones.
enum class Squeeze { Either, Roomy, Squeezed };

// The places of `ROOMS` in the order that they are sought. Of the rows that stand beside the widget, and then of those
// away from it, every place that keeps all the room on one side of each axis comes before any squeezed one: a tip
// pressed between two rows reads as caught between them, where one beside a single row reads as set against it.
std::vector<RoomPlaces> placesInOrder() {
    const auto group = [](const Room& room) { return room.sides == 0 ? 2 : room.beside ? 0 : 1; };
    std::vector<RoomPlaces> places;
    for (const int each : {0, 1, 2}) {
        for (const bool squeezed : {false, true}) {
            for (const Room& room : ROOMS) {
                if (group(room) != each) continue;
                RoomPlaces kept{room, {}, squeezed};
                for (std::vector<Sides> tier : tiersOf(room)) {
                    std::erase_if(tier, [squeezed](const Sides& share) { return isSqueezed(share) != squeezed; });
                    if (!tier.empty()) kept.tiers.push_back(std::move(tier));
                }
                if (!kept.tiers.empty()) places.push_back(std::move(kept));
            }
        }
    }
    return places;
}

// The least of the rooms in `tiers`, on each side: where it has no place, none of them has.
Sides leastOf(const std::vector<std::vector<Sides>>& tiers) {
    Sides least = tiers.front().front();
    for (const std::vector<Sides>& tier : tiers) {
        for (const Sides& each : tier)
            least = {std::min(least.left, each.left), std::min(least.right, each.right),
                     std::min(least.below, each.below), std::min(least.above, each.above)};
    }
    return least;
}

// A title's words, or a picture whose art writes words on it, as a title's plaque or a ribbon.
bool isTitle(const Node& node) {
    const auto* text = dynamic_cast<const Text*>(&node);
    if (text) return isTitleStyle(*text) && !text->getString().empty();
    return std::ranges::any_of(node.shownPictures(),
                               [](const std::string& path) { return art::describe(path).hasWords; });
}

// A title with the plaque that it stands on, which a window's title has beside it: a reader takes the two for one.
Rect titleBox(const Node& title) {
    const Rect words = title.worldBox();
    Rect box = words;
    for (const Node* sibling : title.getParent()->children()) {
        const auto* plaque = dynamic_cast<const Panel*>(sibling);
        if (!plaque || !plaque->isVisible() || !plaque->isOpaque()) continue;
        const Rect around = plaque->worldBox();
        if (around.contains(words.center()) && around.height <= TALLEST_PLAQUE * words.height) box = box.united(around);
    }
    return box;
}

// What the tip should not lie on. Stacked nodes, such as the city's walkers, overlap others on purpose and move.
struct Kept {
    std::vector<Rect> titles, all, read;  // read: the controls, the titles and every other word shown
    std::vector<Rect> icons;              // the pictures read as an item, a hero or a player
    std::vector<Rect> words;              // the titles, and every word shown, a control's caption as well
    std::vector<Rect> worded;             // the titles, the words and the whole of each control that shows words
    std::vector<Rect> figures;            // the heroes that a screen shows large: a card, a figure
    std::vector<Rect> heads;              // their upper halves: what a tip covers last of them
    std::vector<Rect> edges;              // of the frames and of the bands across the window, as lines
    std::vector<Rect> pictures;           // what the screen shows in its panels, as a summon pool's scene
    std::vector<Rect> dividers;           // the lines that part a panel's rows, among the edges
    std::vector<Rect> lines;              // the room that plain words keep from a tip beside them on their line
    std::vector<Rect> lineWords;          // those words, in the same order
    std::vector<double> lineFonts;        // and the size of their letters, in world points
    // The room that a tip outside a frame of words keeps from it, with the frame: a strip along an edge of it.
    std::vector<std::pair<Rect, Rect>> frameRooms;
    // The top edges of the frames, as lines, with the strip along each that a tip keeps off.
    std::vector<std::pair<Rect, Rect>> tops;
    // Whether the walkers about the screen are kept clear of head to foot, and whether there are any.
    bool wholeWalkers = false, walkers = false;
    // Whether the ground that a figure stands in is kept as a picture of the screen, and only the figure as a hero.
    bool groundsAsScenery = false;
    // Whether a hero who turns back before a lesson card is kept clear of only along what he keeps of his walk.
    bool besideCards = false;
};

// Every picture that a hero's card is drawn with, around a node of no size of its own.
Rect drawnBox(const Node& node) {
    std::optional<Rect> box;
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        const Rect part = child->contentBox().width > 0 ? child->worldBox() : drawnBox(*child);
        if (part.width > 0) box = box ? box->united(part) : part;
    }
    return box.value_or(Rect{});
}

double area(const Rect& box) { return box.width * box.height; }

// Grown by each of `by` on its side.
Rect grown(const Rect& box, const Sides& by) {
    return {box.x - by.left, box.y - by.below, box.width + by.left + by.right, box.height + by.below + by.above};
}

Rect upperHalf(const Rect& box) { return {box.x, box.y + box.height / 2, box.width, box.height / 2}; }

// The room on each side, less `ROOM_HAIR` where it keeps any.
Sides shortOfAHair(const Sides& room) {
    const double hair = ROOM_HAIR * audit::designScale();
    const auto less = [hair](double side) { return side > 0 ? std::max(0.0, side - hair) : 0.0; };
    return {less(room.left), less(room.right), less(room.below), less(room.above)};
}

// In world points, the room on each side, never less than `tipLeastRoom` where it keeps any.
Sides atLeastAHair(const Sides& room) {
    const auto least = [](double side) { return side > 0 ? std::max(side, tipLeastRoom) : side; };
    return {least(room.left), least(room.right), least(room.below), least(room.above)};
}

void keepFigure(const Node& node, const Rect& pointed, Kept& kept) {
    std::optional<Rect> box, drawn;
    if (dynamic_cast<const LagerGeneralView*>(&node)) {
        box = drawn = drawnBox(node);
    } else if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
        // By a widget, a tip may stand in the scene that the figure stands in, off his own drawing all the way that he
        // walks: the rest of the scene is a picture that the screen shows, as any other. One that points at nothing
        // keeps off the whole scene, as off a card, but for the rest of a walk that the hero leaves to a card.
        drawn = kept.besideCards ? figureBesideCards(*figure) : figureShown(*figure);
        const std::optional<Rect> ground = kept.groundsAsScenery ? std::nullopt : groundOf(node);
        box = ground.value_or(*drawn);  // one on the screen's backdrop by its drawing alone
    } else if (const auto* picture = dynamic_cast<const Widget*>(&node)) {
        box = drawn = audit::pictureFigureOf(*picture);  // as a god's beast
    }
    if (!box || box->width <= 0 || box->intersects(pointed)) return;
    // A card shows but where a panel that clips what it holds cuts it off, as a figure does.
    Rect shown = *drawn;
    for (const Node* at = node.getParent(); at; at = at->getParent()) {
        if (at->isClippingEnabled()) shown = shown.intersection(at->worldBox());
    }
    kept.figures.push_back(box->united(shown));
    kept.heads.push_back(upperHalf(shown));
}

// A drawn frame of a dialog or of a screen, a panel or a picture that stretches about its contents, or a band drawn
// across the window at its top or its foot, as the top bar: a tip stands inside it or outside it, not across its edge.
// A backdrop that fills the window has no edge in view, and a picture across the window's middle, as the city's clouds,
// or one across its foot that no frame's art draws, as the clear strip that the guild's petals fall from, is scenery.
void keepEdges(const Node& node, const Rect& pointed, Kept& kept) {
    const auto* panel = dynamic_cast<const Panel*>(&node);
    const bool isPanel = panel && panel->isOpaque() && !dynamic_cast<const Cover*>(panel);
    const bool isPicture = dynamic_cast<const ImageView*>(&node) && !node.shownPictures().empty();
    if ((!isPanel && !isPicture) || static_cast<const Widget&>(node).isReadPicture()) return;
    const Rect window = director::visibleRect();
    const Rect box = node.worldBox(), shown = box.intersection(window);
    const bool framed = isPanel || (isPicture && std::ranges::any_of(node.shownPictures(), [](const std::string& path) {
                                        return art::describe(path).slice.any();
                                    }));
    const bool isFrame =
        framed && area(shown) >= SMALLEST_FRAME * area(Rect{{}, director::designSize}) && !box.contains(window);
    const bool isBand = framed && shown.width >= WIDEST_SHARE * window.width &&
                        shown.height <= BAND_SHARE * window.height && (box.top() >= window.top() || box.y <= window.y);
    if (!isFrame && !isBand) return;
    // A tip inside the frame or beside it keeps off its border by `tipBorderRoom`, however cramped it stands, and off a
    // band's edge by `tipBandRoom`; but where the widget that the step points at stands on the border or against it,
    // the tip may stand there beside it.
    const double room = (isFrame ? tipBorderRoom : tipBandRoom) * audit::designScale();
    const std::vector<Rect> border = borderStrips(static_cast<const Widget&>(node), box, isFrame, room);
    std::ranges::copy_if(border, std::back_inserter(kept.edges),
                         [&pointed, room](const Rect& strip) { return !strip.intersects(pointed.inset(-room)); });
    if (isFrame) kept.tops.push_back({{box.x, box.top(), box.width, 0}, border[1]});
    std::ranges::copy(slicedCorners(node), std::back_inserter(kept.edges));  // a tip inside it keeps off its corners
}

// A picture that a screen shows in one of its panels, larger than an icon, as a hero's scene: not its backdrop, nor a
// band across the window, nor a frame that stretches about its contents.
void keepPicture(const Node& node, const Rect& pointed, Kept& kept) {
    const auto* picture = dynamic_cast<const ImageView*>(&node);
    if (!picture || node.shownPictures().empty() || picture->isReadPicture() || isIcon(*picture)) return;
    const Rect window = director::visibleRect(), box = node.worldBox();
    const bool sliced = std::ranges::any_of(node.shownPictures(),
                                            [](const std::string& path) { return art::describe(path).slice.any(); });
    const bool contentSized = std::min(box.width, box.height) >= SMALLEST_ICON &&
                              area(box) <= LARGEST_GROUND * area(window) && box.width < WIDEST_SHARE * window.width;
    if (sliced || !contentSized || box.intersects(pointed)) return;
    kept.pictures.push_back(box);
    // A tip that lies on it stands inside it, and one beside it keeps off its edges as off a frame's border.
    std::ranges::copy(borderStrips(*picture, box, true, tipBorderRoom * audit::designScale()),
                      std::back_inserter(kept.edges));
}

// What carries the widget that the step points at and moves it of itself, as a current stage's icon floats up and
// down, with how far beyond the widget's box it takes it (`sway`, to add to a box's place and size): all else that it
// carries, as the stage's bubble, moves as far, and a tip beside them keeps clear of them all the way.
struct Carrier {
    const Node* node = nullptr;
    Rect sway;
};

Carrier carrierOf(const Widget& pointed, const Rect& sweep, const Node& scene) {
    const Rect at = pointed.worldBox(), swept = sweep.united(at);
    const Rect sway{swept.x - at.x, swept.y - at.y, swept.width - at.width, swept.height - at.height};
    if (sway.width <= 0 && sway.height <= 0) return {};
    for (const Node* node = &pointed; node->getParent() && node->getParent() != &scene; node = node->getParent()) {
        if (node->getNumberOfRunningActions() > 0) return {node, sway};
    }
    return {};
}

Rect swept(const Rect& box, const Rect& sway) {
    return {box.x + sway.x, box.y + sway.y, box.width + sway.width, box.height + sway.height};
}

void keepSwept(const Kept& carried, const Rect& sway, Kept& kept) {
    for (const auto part :
         {&Kept::titles, &Kept::all, &Kept::read, &Kept::icons, &Kept::words, &Kept::figures, &Kept::heads,
          &Kept::edges, &Kept::pictures, &Kept::dividers, &Kept::lines, &Kept::lineWords}) {
        for (const Rect& box : carried.*part) (kept.*part).push_back(swept(box, sway));
    }
    std::ranges::copy(carried.lineFonts, std::back_inserter(kept.lineFonts));
}

// A stacked button that takes a touch, as the city's red bag that floats over its row: the player taps it, so the tip
// keeps off it as off any control, though it overlaps its neighbours on purpose.
void keepStackedButton(const Node& node, const Rect& pointed, Kept& kept) {
    const auto* button = dynamic_cast<const Button*>(&node);
    if (!button || !button->isEnabled() || node.shownPictures().empty()) return;
    const Rect box = node.worldBox();
    if (box.intersects(pointed)) return;
    for (auto* boxes : {&kept.read, &kept.all}) boxes->push_back(box);
}

// A figure that walks about the city's square: the tip keeps clear of the band that its head and shoulders pass
// along its whole walk, where the screen leaves room for that, though the walker overlaps the others on purpose. Its
// legs may pass behind a tip that stands beside the button at the square's foot; with `wholeWalkers`, the tip keeps
// clear of all of him.
void keepWalker(const Node& node, const Rect& pointed, Kept& kept) {
    if (audit::isCarriedBubble(node)) {  // the hint that he carries, as words
        if (node.worldBox().intersects(pointed)) return;
        for (auto* boxes : {&kept.read, &kept.words}) boxes->push_back(node.worldBox());
        return;
    }
    if (const auto* figure = dynamic_cast<const Figure*>(&node); figure && node.isVisible()) {
        const Rect shown = walkersHeads(*figure), whole = figureShown(*figure);
        if (shown.width <= 0 || shown.intersects(pointed)) return;
        kept.walkers = true;
        kept.figures.push_back(kept.wholeWalkers && !whole.intersects(pointed) ? whole : shown);
        kept.heads.push_back(shown);
        return;
    }
    for (const Node* child : node.children()) keepWalker(*child, pointed, kept);
}

void collectKept(const Node& node, const Rect& pointed, Kept& kept, const Carrier& carrier = {}) {
    if (&node == carrier.node) {
        Kept carried;
        collectKept(node, pointed, carried);
        return keepSwept(carried, carrier.sway, kept);
    }
    if (!node.isVisible() || node.getOpacity() == 0) return;  // what the player sees, as he sees it
    if (walksAbout(node)) return keepWalker(node, pointed, kept);
    if (node.isStacked()) return keepStackedButton(node, pointed, kept);
    keepFigure(node, pointed, kept);
    keepEdges(node, pointed, kept);
    if (isDivider(node) && !node.worldBox().intersects(pointed)) {
        kept.edges.push_back(node.worldBox());
        kept.dividers.push_back(node.worldBox());
    }
    keepPicture(node, pointed, kept);
    const auto* widget = dynamic_cast<const Widget*>(&node);
    const bool title = isTitle(node);
    const auto* text = dynamic_cast<const Text*>(&node);
    const auto* button = dynamic_cast<const Button*>(&node);
    const bool words = text && !text->getString().empty();
    if (widget && isIcon(*widget) && !node.worldBox().intersects(pointed)) kept.icons.push_back(node.worldBox());
    if (widget && (widget->isControl() || title || words)) {
        // Of a label, the words that it shows, not the room that its box leaves about them.
        const Rect box = title ? titleBox(node) : words ? audit::worldInk(*widget, text) : node.worldBox();
        if (!box.intersects(pointed)) {
            kept.read.push_back(box);
            if (words && !widget->isControl() && !title) {
                kept.lines.push_back(tipLineRoomOf(*text, box));
                kept.lineWords.push_back(box);
                kept.lineFonts.push_back(text->getFontSize() * std::abs(text->toWorld().d));
            }
            if (widget->isControl() || title) kept.all.push_back(box);
            if (title) kept.titles.push_back(box);
            if (title || words) kept.words.push_back(box);
            if (title || words || audit::showsWords(*widget)) kept.worded.push_back(box);
            if (button && !button->getString().empty())
                kept.words.push_back(button->toWorld().apply(button->captionBox()));
        }
    }
    for (const Node* child : node.children()) collectKept(*child, pointed, kept, carrier);
}

const Node* screenOf(const Node& node, const Node& scene) {
    const Node* screen = &node;
    while (screen->getParent() && screen->getParent() != &scene) screen = screen->getParent();
    return screen;
}

using Screens = std::vector<Node*>::const_iterator;

// The first screen below `end` that the player sees: the topmost that holds a cover that shows, or else the lowest.
Screens firstSeen(Screens begin, Screens end, const Node& frame) {
    for (auto screen = end; screen != begin;) {
        --screen;
        if (*screen != &frame && coverShownIn(**screen)) return screen;
    }
    return begin;
}

std::vector<Rect> joined(std::vector<Rect> boxes, const std::vector<Rect>& more) {
    boxes.insert(boxes.end(), more.begin(), more.end());
    return boxes;
}

// The top edges of the frames whose title stands across them on its plate, as the bag's, as lines and as the strips
// along them: the band of the plate reads as the frame's header, where a tip beside the plate may stand across the
// edge.
std::vector<Rect> headerTops(const Kept& kept) {
    std::vector<Rect> tops;
    for (const auto& [top, border] : kept.tops) {
        if (std::ranges::any_of(kept.titles, [&top](const Rect& title) {
                return title.y < top.y && title.top() > top.y && title.x >= top.x && title.right() <= top.right();
            }))
            tops.insert(tops.end(), {top, border});
    }
    return tops;
}

// What a place of the tip keeps in view: `keepsAll`, the icons and the frames as well as the words and the controls;
// `keepsHero`, the upper half at least of the hero that the screen shows large; `keepsHeroes`, every hero whole.
struct Way {
    std::vector<Rect> boxes;
    bool keepsAll = false, keepsHero = false, keepsHeroes = false;
    std::optional<BoxesByLeft> byLeft = {};  // the same boxes, as the search for an opening reads them
    bool keepsLines = false;                 // the room of plain words on their line too; no place squeezed
};

// How much of the heroes that the screen shows large a place of the tip keeps in view: every one whole, the largest
// whole (a hero's card before the same hero walking in a scene beside it), the upper halves, or none.
enum class Hero { Whole, Largest, Head, Left };

// The largest of the heroes that the screen shows, where it shows more than one.
std::vector<Rect> largestOf(const std::vector<Rect>& figures) {
    if (figures.size() < 2) return {};
    return {*std::ranges::max_element(figures, {}, [](const Rect& box) { return box.width * box.height; })};
}

// The shapes of a tip: those of a line or two, the columns of short lines, and those whose portrait stands above their
// words, for a narrow room between two things that it keeps in view.
struct Shapes {
    std::vector<TipShape> wide, columns, stacked;
    std::vector<TipShape> scripted;  // of those, the ones whose words wrap at the script's width
};

bool namesATerm(std::string_view words) {
    return std::ranges::any_of(TERMS, [words](std::string_view term) { return words.find(term) != words.npos; });
}

// Each of `shapes`, and the same with its lines free to break inside a term, after the shapes of the next narrower
// width: where the tip has no place with a term kept whole, its words one width narrower, in a line more, keep it
// whole before its lines break where they fit best, keeping its size and its portrait. "Sao càng nhiều, / chỉ số
// tăng / càng cao." reads better than "Sao càng nhiều, chỉ / số tăng càng cao.".
std::vector<TipShape> orSplittingTerms(const std::vector<TipShape>& shapes) {
    std::vector<std::vector<TipShape>> widths;  // the shapes of each width, in their order
    for (const TipShape& shape : shapes) {
        if (widths.empty() || widths.back().front().wordsWidth != shape.wordsWidth) widths.emplace_back();
        widths.back().push_back(shape);
    }
    std::vector<TipShape> both;
    const auto splitting = [&both](std::vector<TipShape> twins) {
        for (TipShape& twin : twins) twin.splitsTerms = true;
        std::ranges::move(twins, std::back_inserter(both));
    };
    for (std::size_t each = 0; each < widths.size(); ++each) {
        std::ranges::copy(widths[each], std::back_inserter(both));
        if (each > 0) splitting(widths[each - 1]);
    }
    if (!widths.empty()) splitting(widths.back());
    return both;
}

// `marked`: the tip shows the continue mark, which a tight tip holds under its lines or at their end; `longLines`: its
// words may also stand in longer lines.
Shapes shapesOf(const GuideStep& step, bool marked, double scale, bool longLines = false, double portrait = 1) {
    if (step.word.empty()) return {{{.scale = scale}}, {}};
    Shapes shapes;
    if (step.word_pic.empty() && !step.head.empty()) {
        for (const double width : std::span(WORDS_WIDTHS).subspan(1))
            shapes.stacked.push_back(
                {.wordsWidth = width, .tight = true, .scale = scale, .stacked = true, .portrait = portrait});
    }
    std::vector<double> wide(std::begin(WORDS_WIDTHS), std::begin(WORDS_WIDTHS) + WIDE_WORDS);
    if (longLines) wide.push_back(LONG_WORDS_WIDTH);
    for (const auto& [widths, into] : {std::pair{std::span<const double>(wide), &shapes.wide},
                                       {std::span(WORDS_WIDTHS).subspan(WIDE_WORDS), &shapes.columns}}) {
        for (const double width : widths) {
            if (portrait == 1) into->push_back({.wordsWidth = width, .scale = scale});
            if (!step.word_pic.empty()) continue;
            if (marked)
                into->push_back(
                    {.wordsWidth = width, .tight = true, .scale = scale, .markUnder = true, .portrait = portrait});
            into->push_back({.wordsWidth = width, .tight = true, .scale = scale, .portrait = portrait});
        }
    }
    std::ranges::copy_if(shapes.wide, std::back_inserter(shapes.scripted),
                         [](const TipShape& shape) { return shape.wordsWidth == TIP_WORDS_WIDTH; });
    // The script's line or two in the open keeps a term whole, or gives way to the lines beside the widget that do:
    // "Đặt nội thất để / tăng Môi trường / cho Gia Viên." reads better than "… để tăng Môi / trường …".
    if (namesATerm(step.word)) {
        for (auto* kind : {&shapes.wide, &shapes.columns, &shapes.stacked}) *kind = orSplittingTerms(*kind);
    }
    return shapes;
}

// The tip's words wrap in lines of a word or two, in more lines than a tip's line of words takes at its narrowest, or
// break inside a word: a column that reads worse than a tip over scenery.
bool isNarrow(const Node& tip) {
    constexpr std::size_t mostLines = 3;
    const auto* words = tip.getChildByName<Text>("guide_word");
    if (!words) return false;
    const std::vector<TextStyle> styles = words->inkStyles();
    const bool tall =
        !styles.empty() &&
        layoutText(words->getString(), styles.front(), words->getContentSize().width).lines.size() > mostLines;
    return tall || wrapsNarrowly(*words) || splitsAWord(*words);
}

// How many lines the tip's words wrap in.
std::size_t linesOf(const Node& tip) {
    const auto* words = tip.getChildByName<Text>("guide_word");
    if (!words || words->getString().empty()) return 0;
    const std::vector<TextStyle> styles = words->inkStyles();
    return styles.empty() ? 0
                          : layoutText(words->getString(), styles.front(), words->getContentSize().width).lines.size();
}

// The tip's words take a single line: a banner drawn at its natural size leaves a blank beside them, where one drawn
// tight about them does not.
// The tip's words, as laid out, end a line inside a term of `TERMS`.
bool breaksATerm(const Node& tip) {
    const auto* words = tip.getChildByName<Text>("guide_word");
    if (!words || words->getString().empty()) return false;
    const std::vector<TextStyle> styles = words->inkStyles();
    return !styles.empty() &&
           breaksATerm(layoutText(words->getString(), styles.front(), words->getContentSize().width).lines);
}

bool holdsOneLine(const Node& tip) {
    const auto* words = tip.getChildByName<Text>("guide_word");
    if (!words || words->getString().empty()) return false;
    const std::vector<TextStyle> styles = words->inkStyles();
    return !styles.empty() &&
           layoutText(words->getString(), styles.front(), words->getContentSize().width).lines.size() == 1;
}

// The nearest move of `box` clear of `content` in the window: by even steps of `shift` up or down, or onto the top or
// under the foot of one of them, where the steps would pass a narrow room by, as between a title and a hero.
std::optional<Vec2> nearestClear(const Rect& box, const Way& content, const Rect& window, double shift) {
    // What lies out of the window leaves every opening in it as it is, and is not read again for each step.
    std::vector<Rect> inWindow;
    for (const Rect& each : content.byLeft->boxes()) {
        if (each.right() > window.x && each.x < window.right() && each.top() > window.y && each.y < window.top())
            inWindow.push_back(each);
    }
    const BoxesByLeft byLeft(inWindow);
    std::optional<Vec2> best = clearMove(box, byLeft, window, shift);
    const auto length = [](Vec2 move) { return std::hypot(move.x, move.y); };
    std::unordered_set<double> risen;  // a row of boxes leaves one band over it and one under it
    for (const Rect& each : content.boxes) {
        for (const double rise : {each.top() + EDGE_GAP - box.y, each.y - EDGE_GAP - box.top()}) {
            if ((best && std::abs(rise) >= length(*best)) || !risen.insert(rise).second) continue;
            // A step longer than the window tries the band that the box then stands in, and no other.
            const auto across =
                clearMove(Rect{box.x, box.y + rise, box.width, box.height}, byLeft, window, 2 * window.height);
            if (across && (!best || length(*across + Vec2{0, rise}) < length(*best))) best = *across + Vec2{0, rise};
        }
    }
    if (!best) return best;
    // A finer last step, from where the box stands out to the best place found, catches a clear place that the even
    // steps pass by a few points away.
    const double reach = length(*best);
    const auto finer = clearMove(box, byLeft, window.intersection(box.inset(-reach)), shift * FINE_STEP / SHIFT_STEP);
    if (finer && length(*finer) < reach) best = finer;
    return best;
}

Size portraitSize(const Node* head) {
    return head ? Size{head->getContentSize().width * head->getScaleX(),
                       head->getContentSize().height * head->getScaleY()}
                : Size{};
}

// The tip leaves a blank wider than `widestPortraitGap` between its portrait and the words beside it, as the banner
// drawn at its natural size does about a portrait smaller than the room that it leaves for one.
bool standsApart(const Node& tip) {
    const Node* head = tip.getChildByName("guide_head");
    const auto* words = tip.getChildByName<Text>("guide_word");
    if (!head || !words || words->getString().empty()) return false;
    const double headRight = head->getPositionX() + portraitSize(head).width * (1 - head->getAnchorPoint().x);
    const double wordsLeft = words->getPositionX() + words->inkBox().x;
    const bool beside = wordsLeft >= head->getPositionX();
    return beside && wordsLeft - headRight > widestPortraitGap;
}

// Narrows the words' area to their own lines as they wrap at `wordsWidth`, no wider, and gives the box of their ink
// then, in their own points: a glyph may reach a little past the area's edge.
Rect fitLines(Text* words, double wordsWidth) {
    if (!words) return {};
    words->setTextAreaSize({std::ceil(std::min(wordsWidth, words->inkBox().right())) + 1, 0});
    return words->inkBox();
}

// A tight tip in small print beside a smaller portrait that is as tall as it would be beside the portrait whole, as its
// words are: the smaller portrait saves it no height, only a little width, and reads as a thumbnail beside them; the
// larger words that it takes a smaller portrait for are worth that.
bool thumbnailBeside(const Node& tip, const TipShape& shape) {
    const Node* head = tip.getChildByName("guide_head");
    if (!shape.tight || shape.stacked || shape.portrait >= 1 || shape.scale >= tipLargeScale - SCALE_HAIR || !head)
        return false;
    return tip.getContentSize().height >= head->getContentSize().height + 2 * TIGHT_MARGIN;
}

// A tight tip whose portrait stands above its words, each in the middle of its width, and `markRoom` under them: its
// size.
Size layOutStacked(Sprite& tip, double wordsWidth, double markRoom) {
    auto* words = tip.getChildByName<Text>("guide_word");
    Node* head = tip.getChildByName("guide_head");
    const Size portrait = portraitSize(head);
    const Rect ink = fitLines(words, wordsWidth);
    const double lineWidth = std::ceil(ink.width) + 1;
    const double wordsHeight = words ? words->getContentSize().height : 0;
    const double below = std::max(WORDS_INSET, TIGHT_MARGIN + markRoom);
    const Size size{std::max(portrait.width + 2 * TIGHT_MARGIN, lineWidth + 2 * WORDS_INSET),
                    TIGHT_MARGIN + portrait.height + TIGHT_GAP + wordsHeight + below};
    tip.setContentSize(size);
    const double middle = size.width / 2;
    if (head) head->setPosition(middle, size.height - TIGHT_MARGIN - portrait.height / 2);
    if (words) words->setPosition(middle - (ink.x + ink.right()) / 2, below + wordsHeight / 2);
    return size;
}

void moveTipBy(Node& tip, Vec2 move) {
    const Node& parent = *tip.getParent();
    tip.setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(tip.getPosition()) + move));
}

// The search for a tip's place, from where it stands. A roomy place keeps `tipRoom` from all that it keeps clear of,
// and half of it from the window's edge; a cramped one only clears them. Each shape is laid out once and each place
// sought once, however often the search comes back to them.
class TipSearch {
public:
    // `beside`: what the tip stands beside, within a reach: the widget that the step points at, or the pointer too.
    TipSearch(Node& tip, const GuideStep& step, const Rect& window, double shift, std::optional<Rect> beside)
        : tip_(tip),
          step_(step),
          window_(window),
          shift_(shift),
          points_(beside.has_value()),
          target_(beside.value_or(Rect{})) {}

    // The nearest move of the tip as it is laid out now, clear of what `way` keeps in view.
    std::optional<Vec2> clearMoveOf(const Way& way, const Sides& roomShare) const {
        return clearMoveOf(way, roomShare, tip_.worldBox(), tip_.getContentSize().height);
    }

    // Within `reach` world points of the widget that the step points at, or anywhere.
    bool isWithin(const Rect& box, Vec2 move, double reach) const {
        return !points_ || gapBetween({box.x + move.x, box.y + move.y, box.width, box.height}, target_) <= reach;
    }

    // The first of `shapes` that has a place clear of what `way` keeps, within `reach`, with the room of one of the
    // `tiers` about it, the first that has one, and the nearest of that tier: the tip is laid out so and moved there.
    bool placed(const Way& way, const std::vector<TipShape>& shapes, const std::vector<std::vector<Sides>>& tiers,
                double reach) {
        for (const TipShape& shape : shapes) {
            const Laid& laid = laidOut(shape);
            if (laid.refused) continue;
            // A tip stacked over its words, the last of its shapes before smaller print, keeps its room in a place that
            // falls short of it by no more than `ROOM_HAIR`. One in lines has, after it, a place at a readable size
            // with a smaller portrait, which reads better than the same lines a hair more cramped.
            // A place that keeps some room but stands nearer than a hair to words is sought again keeping the hair,
            // `apart`; where no place has the least of the tiers' rooms, none has them, apart or not.
            const auto within = [&](const Sides& share, bool apart = true) -> std::optional<Vec2> {
                for (const bool lessAHair : {false, true}) {
                    if (lessAHair && !shape.stacked) break;
                    auto move = moveOf(way, shape, laid, share, reach, lessAHair);
                    if (apart && move && share != Sides{} && againstWords(laid.box, *move))
                        move = moveOf(way, shape, laid, share, reach, lessAHair, true);
                    if (move && isWithin(laid.box, *move, reach) && !towardsHand(laid.box, *move)) return move;
                }
                return std::nullopt;
            };
            if (!within(leastOf(tiers), false)) continue;
            for (const std::vector<Sides>& tier : tiers) {
                std::optional<Vec2> nearest;
                for (const Sides& share : tier) {
                    const auto move = within(share);
                    if (move && (!nearest || std::hypot(move->x, move->y) < std::hypot(nearest->x, nearest->y)))
                        nearest = move;
                }
                if (!nearest) continue;
                layOutTip(tip_, step_, shape);
                moveTipBy(tip_, *nearest);
                return true;
            }
        }
        return false;
    }

    // The room that the tip's places lie in: the window, or a part of it.
    void confineTo(const Rect& window) {
        window_ = window;
        moves_.clear();
    }

    // A place that keeps any room about the tip keeps `tipLeastRoom` pixels from each of `words` that it does not lie
    // over, however small a share of the room it keeps: a quarter of a small tip's room sets it against them, where
    // the two read as one.
    void keepAHairFrom(std::vector<Rect> words) { words_ = std::move(words); }

    // Where `hand` is set, a place is refused that lies past that point, where the pointer's hand stands, in the lane
    // that it leads the eye along (`liesTowardsHand`).
    void keepOffTheHand(std::optional<Vec2> hand) { hand_ = hand; }

    // In world points, how far from the widget the nearest place of any of `shapes` stands that is clear of what `way`
    // keeps, though with no room about it; infinite where there is none.
    double nearestGap(const Way& way, const std::vector<TipShape>& shapes) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const TipShape& shape : shapes) {
            const Laid& laid = laidOut(shape);
            if (laid.refused) continue;
            if (const auto move = moveOf(way, shape, laid, {}, std::numeric_limits<double>::infinity(), false))
                nearest = std::min(nearest, gapBetween({laid.box.origin() + *move, laid.box.size()}, target_));
        }
        return nearest;
    }

private:
    using ShapeKey = std::tuple<double, bool, double, bool, bool, double, bool>;
    struct Laid {
        Rect box;
        double height;  // of its content, in its own points
        bool refused;   // its words wrap narrowly, or it leaves a blank beside a line or between them and the portrait,
                        // or, keeping terms whole, it still breaks one, which no width up to a quarter wider mends, or,
                        // free to break inside a term, it lays them out as the same shape that keeps them whole
    };

    static ShapeKey keyOf(const TipShape& shape) {
        return {shape.wordsWidth, shape.tight,    shape.scale,      shape.stacked,
                shape.markUnder,  shape.portrait, shape.splitsTerms};
    }

    // Where a place is sought within `reach`, the tip keeps inside the room that far about the widget on each side,
    // so that a place beside it is found even where a nearer one lies farther off; a tip that stands out of reach, as
    // a shape narrower than the one that stood there, is sought from the widget.
    // `aHair`: the room on each side that keeps any is `tipLeastRoom` at the least.
    std::optional<Vec2> clearMoveOf(const Way& way, const Sides& roomShare, const Rect& box, double height,
                                    double reach = std::numeric_limits<double>::infinity(), bool lessAHair = false,
                                    bool aHair = false) const {
        if (std::isfinite(reach) && !isWithin(box, {}, reach)) {
            const Vec2 toWidget = target_.center() - box.center();
            const auto move =
                clearMoveOf(way, roomShare, {box.origin() + toWidget, box.size()}, height, reach, lessAHair, aHair);
            return move ? std::optional(*move + toWidget) : std::nullopt;
        }
        // From the window's edge the tip keeps `tipWindowRoom`, or half its whole room if that is more, however little
        // it keeps from what stands beside it: one against the edge reads as cut off by it.
        const double whole = tipRoom * box.height / height;
        const Sides shared = lessAHair ? shortOfAHair(roomShare * whole) : roomShare * whole;
        const Sides room = aHair ? atLeastAHair(shared) : shared;
        const double fromEdge = std::max(whole / 2, tipWindowRoom * audit::designScale());
        Rect window = grown(window_, room - ALL_ROUND * fromEdge);
        if (points_ && std::isfinite(reach)) {
            const Sides grow{reach + box.width + room.left, reach + box.width + room.right,
                             reach + box.height + room.below, reach + box.height + room.above};
            window = window.intersection(grown(target_, grow));
        }
        return nearestClear(grown(box, room), way, window, shift_);
    }

    const Laid& laidOut(const TipShape& shape) {
        std::optional<Laid> keepingTerms;
        if (shape.splitsTerms && !laid_.contains(keyOf(shape))) {
            TipShape kept = shape;
            kept.splitsTerms = false;
            keepingTerms = laidOut(kept);
        }
        const auto [at, added] = laid_.try_emplace(keyOf(shape));
        if (added) {
            layOutTip(tip_, step_, shape);
            // A banner of its natural size leaves a blank beside a single line, and a mark under it a blank above;
            // with a portrait, the script's places are kept, but for short words that leave a blank between it and
            // them: those a tight tip holds beside it.
            const bool scripted = !shape.tight && !step_.head.empty();
            const bool loose =
                ((!shape.tight && step_.word_pic.empty() && !scripted) || shape.markUnder) && holdsOneLine(tip_);
            at->second = {
                tip_.worldBox(), tip_.getContentSize().height,
                isNarrow(tip_) || loose || standsApart(tip_) || thumbnailBeside(tip_, shape) ||
                    (keepingTerms && !keepingTerms->refused && keepingTerms->box.size() == tip_.worldBox().size()) ||
                    (!shape.splitsTerms && namesATerm(step_.word) && breaksATerm(tip_))};
        }
        return at->second;
    }

    std::optional<Vec2> moveOf(const Way& way, const TipShape& shape, const Laid& laid, const Sides& roomShare,
                               double reach, bool lessAHair, bool aHair = false) {
        const auto [at, added] = moves_.try_emplace({&way, keyOf(shape), roomShare, reach, lessAHair, aHair});
        if (added) at->second = clearMoveOf(way, roomShare, laid.box, laid.height, reach, lessAHair, aHair);
        return at->second;
    }

    // The tip moved so stands nearer than `tipLeastRoom` to words that it does not lie over.
    bool againstWords(const Rect& box, Vec2 move) const {
        const Rect at{box.origin() + move, box.size()};
        return std::ranges::any_of(
            words_, [&at](const Rect& one) { return !at.intersects(one) && gapBetween(at, one) < tipLeastRoom; });
    }

    Node& tip_;
    const GuideStep& step_;
    Rect window_;
    double shift_;
    bool points_;
    Rect target_;
    std::optional<Vec2> hand_;
    std::vector<Rect> words_;

    bool towardsHand(const Rect& box, Vec2 move) const {
        return hand_ && liesTowardsHand({box.origin() + move, box.size()}, target_, *hand_, audit::designScale());
    }
    std::map<ShapeKey, Laid> laid_;
    std::map<std::tuple<const Way*, ShapeKey, Sides, double, bool, bool>, std::optional<Vec2>> moves_;
};

// Holds what sways of itself, as a city's entry that swings now and then, upright while it lives: the tip keeps clear
// of it as it rests between its swings, and stands in the same place whatever the moment that it is placed.
class UprightWhileSwaying {
public:
    explicit UprightWhileSwaying(const Node& scene, const Node& except) : except_(except) {
        straighten(const_cast<Node&>(scene));
    }
    ~UprightWhileSwaying() {
        for (auto& [node, rotation] : turned_) {
            if (node) node->setRotation(rotation);
        }
    }
    UprightWhileSwaying(const UprightWhileSwaying&) = delete;
    UprightWhileSwaying& operator=(const UprightWhileSwaying&) = delete;

private:
    void straighten(Node& node) {
        if (&node == &except_ || !node.isVisible()) return;
        if (node.getRotation() != 0 && node.getNumberOfRunningActions() > 0) {
            turned_.emplace_back(&node, node.getRotation());
            node.setRotation(0);
        }
        for (Node* child : node.children()) straighten(*child);
    }

    const Node& except_;
    std::vector<std::pair<Weak<Node>, double>> turned_;
};

}  // namespace

bool isIcon(const Widget& widget) {
    if (widget.isReadPicture()) return true;
    if (!dynamic_cast<const ImageView*>(&widget) || widget.shownPictures().empty()) return false;
    const Rect box = widget.worldBox();
    const auto within = [](double side) { return side >= SMALLEST_ICON && side <= LARGEST_ICON; };
    return within(box.width) && within(box.height) &&
           std::max(box.width, box.height) <= SQUARE * std::min(box.width, box.height);
}

std::vector<Node*>::const_iterator firstSeenScreen(const Node& frame) {
    const auto& screens = frame.getParent()->children();
    return std::max(firstSeen(screens.begin(), screens.end(), frame), DrawList::firstUnhidden(screens));
}

// Runs its action as the scope that holds it ends, whichever way it ends.
struct AtExit {
    std::function<void()> action;
    explicit AtExit(std::function<void()> run) : action(std::move(run)) {}
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;
    ~AtExit() { action(); }
};

// Of the script's size, the least that the tip is drawn at, laid out as the script draws it, for its letters to be as
// large as the smallest plain words that `kept` holds around it: within `tipLargeReach` of the widget `pointed`, or on
// the whole screen where the step points at nothing.
double lettersScaleOf(const Node& tip, const Kept& kept, std::optional<Rect> pointed) {
    const auto* words = tip.getChildByName<Text>("guide_word");
    if (!words || words->getString().empty()) return 0;
    const double reach = tipLargeReach * audit::designScale();
    double smallest = 0;
    for (std::size_t each = 0; each < kept.lineWords.size(); ++each) {
        if (pointed && gapBetween(kept.lineWords[each], *pointed) > reach) continue;
        if (smallest == 0 || kept.lineFonts[each] < smallest) smallest = kept.lineFonts[each];
    }
    return tipLettersScale(smallest, words->getFontSize() * std::abs(words->toWorld().d), audit::designScale());
}

// A tip that the search left a hair from what the player reads, nearer than `tipLeastRoom` pixels, moves the few
// pixels that set it apart, where that keeps it clear of all it kept clear of and as near its widget: one nearer reads
// as laid on it.
void keepAHair(Node& tip, const Kept& kept, const Rect& window, const Widget* pointed) {
    const Rect box = tip.worldBox();
    const Rect target = pointed ? pointed->worldBox() : Rect{};
    // What the tip lies well over, as a hero's card that the search gave up, it goes on lying over; what it overlaps
    // by a hair or stands a hair from, it moves off.
    const auto depth = [&box](const Rect& one) {
        const Rect both = box.intersection(one);
        return both.isEmpty() ? 0.0 : std::min(both.width, both.height);
    };
    std::vector<Rect> beside, under;
    for (const Rect& one : joined(joined(kept.read, kept.icons), kept.figures))
        (depth(one) > tipLeastRoom ? under : beside).push_back(one);
    const auto tooNear = [](const Rect& at, const Rect& one) {
        return at.intersects(one) || gapBetween(at, one) < tipLeastRoom;
    };
    if (std::ranges::none_of(beside, [&](const Rect& one) { return tooNear(box, one); })) return;
    const std::vector<Rect> lines = joined(kept.edges, kept.pictures);
    const Rect inside = window.inset(tipWindowRoom * audit::designScale());
    const double reach = tipReach * audit::designScale(), was = gapBetween(box, target);
    const auto staysBeside = [&](const Rect& at) {
        const double gap = gapBetween(at, target);
        return gap <= was + tipLeastRoom && (was > reach || gap <= reach);
    };
    const auto crossesNew = [&](const Rect& at, const std::vector<Rect>& boxes) {
        return std::ranges::any_of(boxes,
                                   [&](const Rect& one) { return liesAcross(at, one) && !liesAcross(box, one); });
    };
    const auto keeps = [&](const Rect& at) {
        return inside.contains(at) && (!pointed || staysBeside(at)) && !crossesNew(at, lines) &&
               !crossesNew(at, under) &&
               std::ranges::none_of(beside, [&](const Rect& one) { return tooNear(at, one); });
    };
    std::vector<Vec2> moves;
    for (double x = -2 * tipLeastRoom; x <= 2 * tipLeastRoom; ++x) {
        for (double y = -2 * tipLeastRoom; y <= 2 * tipLeastRoom; ++y) moves.push_back({x, y});
    }
    std::ranges::sort(moves, {}, [](const Vec2& move) { return std::hypot(move.x, move.y); });
    const auto move = std::ranges::find_if(moves, [&](const Vec2& each) {
        return keeps({box.origin() + each, box.size()});
    });
    if (move != moves.end()) moveTipBy(tip, *move);
}

namespace {

// How a placing keeps clear of the walkers about the screen: head to foot (`whole`), and the heroes who turn back
// before a lesson card along what they keep of their walks beside one (`besideCards`).
struct WalkersKept {
    bool whole = false, besideCards = false;
};

// Places the tip, keeping clear of the walkers about the screen as `walkers` says; `sawWalkers`, where given, tells
// whether there are any.
void placeTip(Node& tip, const GuideStep& step, const Node& frame, const Widget* pointed,
              std::optional<Rect> pointedRoom, std::optional<Rect> pointedSweep, WalkersKept walkers,
              bool* sawWalkers = nullptr) {
    const Node& scene = *frame.getParent();
    // What comes and goes, as a stage's bubble, is kept clear of as the player sees it at its clearest.
    const audit::PulsesAtHeight atClearest(scene, &frame);
    const UprightWhileSwaying upright(scene, frame);
    const auto& screens = scene.children();
    // A widget in a bar over a screen without a cover, as the star chest's over the map, leaves that screen in view.
    const auto seen = firstSeen(screens.begin(), screens.end(), frame);
    const auto from = pointed ? std::min(std::ranges::find(screens, screenOf(*pointed, scene)), seen) : seen;
    // A widget that floats, as a current stage's icon, is reached wherever it floats to.
    const Rect target = pointed ? audit::floatRoomOf(*pointed) : Rect{};
    Kept kept;
    kept.wholeWalkers = walkers.whole;
    kept.besideCards = walkers.besideCards;
    kept.groundsAsScenery = pointed != nullptr || walkers.besideCards;
    const Rect room = pointedRoom ? pointedRoom->united(target) : target;
    if (pointed) {  // what the finger points at stays in view, whatever lies on it
        for (auto* boxes : {&kept.read, &kept.words, &kept.all, &kept.titles}) boxes->push_back(room);
    }
    const Carrier carrier = pointed && pointedSweep ? carrierOf(*pointed, *pointedSweep, scene) : Carrier{};
    for (auto screen = from; screen != screens.end(); ++screen) {
        if (*screen != &frame && (*screen)->getName() != noticeLayerName) collectKept(**screen, target, kept, carrier);
    }
    if (sawWalkers) *sawWalkers = kept.walkers;
    std::vector<WordFrame> wordFrames = wordFramesUnder(scene, frame);
    std::ranges::copy(wordFramesThroughCover(scene, frame), std::back_inserter(wordFrames));
    for (const WordFrame& each : wordFrames) {  // and the frames about words, of any size, and of those that show
                                                // through a dialog's cover
        const bool carried = carrier.node && each.node->isWithin(carrier.node);
        const Rect sway = carried ? carrier.sway : Rect{};
        for (const Rect& edge : edgesOf(each.box)) kept.edges.push_back(swept(edge, sway));
        for (const Rect& strip : tipFrameRoomOf(each))
            kept.frameRooms.push_back({swept(strip, sway), swept(each.box, sway)});
        for (const Rect& corner : slicedCorners(*each.node)) kept.edges.push_back(swept(corner, sway));
    }
    // And all else that the player reads under the frame, with the words that a dialog's cover dims but lets show
    // through, down to a screen's ground that hides all under it; a walker that shows through the cover as he walks
    // about, as where he shows in full, all along his walk.
    const audit::Survey under = audit::surveyWithout(scene, frame);
    std::vector<std::pair<Rect, Rect>> walked;  // where such a walker shows now, and along his walk
    for (const audit::Seen& seen : under.throughCover) {
        if (walksAbout(*seen.widget)) walked.emplace_back(seen.read, alongItsWalk(*seen.widget, seen.read));
    }
    for (Rect box : readableUnder(scene, frame)) {
        const auto walker = std::ranges::find(walked, box, &std::pair<Rect, Rect>::first);
        if (walker != walked.end()) box = walker->second;
        if (box.intersects(target)) continue;
        for (auto* boxes : {&kept.read, &kept.words, &kept.all}) boxes->push_back(box);
    }
    // A tip in a cell that a grid's items leave empty reads as one more of them: it keeps off the cells as it keeps off
    // the screen's pictures, where it has room elsewhere.
    std::ranges::copy(audit::emptyCellsUnder(under), std::back_inserter(kept.pictures));
    // A tag that stands out over its icon's edge, as a boss's "BOSS", reads as words, and a tip beside it with but a
    // share of its room reads as touching it: the tip keeps all its room from one.
    for (const Rect& tag : audit::tagsUnder(under)) {
        if (tag.intersects(target)) continue;
        for (auto* boxes : {&kept.read, &kept.words, &kept.all})
            boxes->push_back(tag.inset(-tipRoom * audit::designScale()));
    }
    const Rect window = director::visibleRect();
    // Wherever the search below leaves the tip, it then keeps a hair from what stands beside it.
    const AtExit apart{[&] { keepAHair(tip, kept, window, pointed); }};
    layOutTip(tip, step, {});
    const double shift = SHIFT_STEP * tip.worldBox().height / tip.getContentSize().height;
    const double lettersLeast = lettersScaleOf(tip, kept, pointed ? std::optional(target) : std::nullopt);
    // From what keeps the most in view to what keeps the least. While the words stay in view, the frames stay whole
    // the longest: a tip across a frame's edge looks misplaced. Then the hero that the screen shows large, its upper
    // half the longest: it is what the tip is about. Then the controls, which cannot be touched while the tip shows.
    // Only then may words give way. Each way that keeps the controls and the words in view is tried first leaving the
    // icons in view too: the item or hero that the lesson is about, the enemies of a stage; and before that, where it
    // keeps the frames whole, the screen's pictures as well.
    const bool hasMore = !kept.pictures.empty();
    // The room of plain words on their line; for a tip that points at nothing, that of the frames of words as well:
    // that one stands in the open, where the player sees it apart from the panels about it.
    std::vector<Rect> lineRooms = kept.lines;
    if (!pointed) {
        for (const auto& [strip, box] : kept.frameRooms) lineRooms.push_back(strip);
    }
    const bool keepsLines = !lineRooms.empty();
    const auto eachWay = [&kept, &lineRooms, hasMore, keepsLines](const std::vector<Rect>& boxes, bool keepsEdges,
                                                                  Hero hero, const std::vector<Rect>& edges) {
        const bool isRead = &boxes == &kept.read;
        std::vector<Way> ways;
        const bool keepsHero = hero != Hero::Left, keepsHeroes = hero == Hero::Whole || kept.figures.empty();
        std::vector<Rect> way = hero == Hero::Whole     ? joined(boxes, kept.figures)
                                : hero == Hero::Largest ? joined(boxes, largestOf(kept.figures))
                                : hero == Hero::Head    ? joined(boxes, kept.heads)
                                                        : boxes;
        if (keepsEdges) way = joined(std::move(way), edges);
        if (isRead && keepsEdges && keepsLines) {
            const std::vector<Rect> all = joined(joined(way, kept.icons), lineRooms);
            ways.push_back({hasMore ? joined(all, kept.pictures) : all, true, keepsHero, keepsHeroes, {}, true});
        }
        if (isRead && keepsEdges && hasMore)
            ways.push_back({joined(joined(way, kept.icons), kept.pictures), true, keepsHero, keepsHeroes});
        if (isRead) ways.push_back({joined(way, kept.icons), keepsEdges, keepsHero, keepsHeroes});
        ways.push_back({std::move(way)});
        return ways;
    };
    std::vector<Hero> heroes;  // the hero's whole figure, then its upper half, then neither
    if (!kept.figures.empty()) heroes.push_back(Hero::Whole);
    if (kept.figures.size() > 1) heroes.push_back(Hero::Largest);
    if (!kept.heads.empty()) heroes.push_back(Hero::Head);
    heroes.push_back(Hero::Left);
    std::vector<Way> choices;
    for (const bool keepsEdges : {true, false}) {
        for (const Hero hero : heroes) {
            for (const auto* boxes : {&kept.read, &kept.words})
                std::ranges::move(eachWay(*boxes, keepsEdges, hero, kept.edges), std::back_inserter(choices));
        }
    }
    for (const auto* boxes : {&kept.all, &kept.titles}) {
        for (const bool keepsEdges : {true, false}) {
            for (const Hero hero : heroes)
                std::ranges::move(eachWay(*boxes, keepsEdges, hero, kept.edges), std::back_inserter(choices));
        }
    }
    // The same, save that a tip may stand across the top edge of a frame beside its title's plate.
    const std::vector<Rect> headers = headerTops(kept);
    std::vector<Way> acrossHeaders;
    if (!headers.empty()) {
        std::vector<Rect> edges = kept.edges;
        std::erase_if(edges, [&headers](const Rect& edge) { return std::ranges::count(headers, edge) > 0; });
        acrossHeaders = eachWay(kept.read, true, heroes.front(), edges);
    }
    // The same, save that a tip may lie across a line that parts a panel's rows: an ornament, of which a tip drawn at a
    // readable size may hide a stretch.
    std::vector<Way> acrossDividers;
    if (!kept.dividers.empty()) {
        std::vector<Rect> edges = kept.edges;
        std::erase_if(edges, [&kept](const Rect& edge) { return std::ranges::count(kept.dividers, edge) > 0; });
        acrossDividers = eachWay(kept.read, true, heroes.front(), edges);
    }
    for (auto* ways : {&choices, &acrossHeaders, &acrossDividers}) {
        for (Way& way : *ways) way.byLeft.emplace(way.boxes);
    }
    TipSearch search(tip, step, window, shift, pointed ? std::optional(target) : std::nullopt);
    search.keepAHairFrom(kept.worded);
    Rect within = window;  // what the search's places lie in
    // The tip as the script draws it, then drawn tight about what stands on it, then the same narrower, and then
    // narrower still, in a column of short lines; never of a word or two a line.
    const bool marked = tip.getChildByName(TIP_CONTINUE_NAME) != nullptr;
    Shapes shapes = shapesOf(step, marked, TIP_SCALES[0]);
    // Where the script's place is not clear, or stands away from the widget that the step points at, the tip is sought
    // from that widget, so that it comes to rest beside it, where the player looks.
    if (pointed && !choices.empty()) {
        const auto stays = search.clearMoveOf(choices.front(), ALL_ROUND);
        if (!stays || std::hypot(stays->x, stays->y) > 0 ||
            !search.isWithin(tip.worldBox(), {}, tipReach * audit::designScale()))
            moveTipBy(tip, target.center() - tip.worldBox().center());
    }
    // A place that keeps every word, control, icon, frame and the hero in view comes first. Of the places that keep as
    // much in view, the roomier and the nearer come first, as `placesInOrder` orders them.
    const double beside = tipReach * audit::designScale();
    static const std::vector<RoomPlaces> places = placesInOrder();
    using Kinds = std::initializer_list<const std::vector<TipShape>*>;
    constexpr double anywhere = std::numeric_limits<double>::infinity();
    // How far from the widget a place of `room` may stand: beside it, within `tipReach`; away from it, with a hair of
    // room at least, no more than `tipReach` farther than the nearest place clear of all, so that a roomier place far
    // off does not win over a cramped one nearer, which the player finds sooner; flush, anywhere.
    // The least size that a search tries; and whether a place away from the widget may stand as far as one beside it.
    double least = 0, lettersFloor = 0;
    bool awayAsBeside = false;
    // Whether the search takes only the way that keeps the room of plain words on their line, down to `linesLeast`,
    // or every other way; and the size that it tries now.
    // `linesSqueezed`: that way takes a place squeezed beside the widget too, within `tipReach` of it.
    bool linesOnly = false, linesSqueezed = false, smallAtLarge = false;
    double linesLeast = 1, atScale = 1;
    const auto reachOf = [&](TipSearch& search, const Way& choice, Kinds kinds, const Room& room, double reachTimes,
                             std::optional<double>& away) {
        if (room.beside || (awayAsBeside && room.sides > 0)) return reachTimes * beside;
        if (!pointed || room.sides == 0) return anywhere;
        if (!away) {
            double nearest = anywhere;
            for (const std::vector<TipShape>* those : kinds)
                nearest = std::min(nearest, search.nearestGap(choice, *those));
            away = nearest + beside;
        }
        return *away;
    };
    const auto placedRoomy = [&](TipSearch& search, const Way& choice, Kinds kinds, bool (*among)(const Room&),
                                 double reachTimes, Squeeze squeeze) {
        std::optional<double> away;
        return std::ranges::any_of(places, [&](const RoomPlaces& each) {
            if (!among(each.room) || (squeeze != Squeeze::Either && each.squeezed != (squeeze == Squeeze::Squeezed)) ||
                choice.keepsLines != linesOnly ||
                (linesOnly && ((each.squeezed && !(linesSqueezed && each.room.beside && reachTimes == 1)) ||
                               atScale < linesLeast)) ||
                (linesOnly && !pointed && !choice.keepsHeroes))  // off a frame, it keeps every hero whole too
                return false;
            const double reach = reachOf(search, choice, kinds, each.room, reachTimes, away);
            return std::ranges::any_of(kinds, [&](const std::vector<TipShape>* those) {
                return search.placed(choice, *those, each.tiers, reach);
            });
        });
    };
    using Among = bool (*)(const Room&);
    const auto roomBeside = [](const Room& room) { return room.beside && room.sides > 0; };
    const auto roomAway = [](const Room& room) { return !room.beside && room.sides > 0; };
    const auto flushBeside = [](const Room& room) { return room.beside && room.sides == 0; };
    const auto flushAway = [](const Room& room) { return !room.beside && room.sides == 0; };
    // Of the places that keep as much in view, one with a hair of room beside the widget comes first, then one flush
    // against what it keeps clear of there, then the same away from it; and of each, one at the tip's own size before
    // a smaller tip: the widget is what the player looks for, and the words are read at a glance.
    const std::initializer_list<Among> byRoom{+roomBeside, +flushBeside, +roomAway, +flushAway};
    const Kinds keptShapes{&shapes.wide, &shapes.stacked}, lines{&shapes.wide};
    // At each size, the places in the order of `ROOMS`; but where at the last readable size no place has room, the tip
    // is drawn with a smaller portrait and its words at that size before it is drawn smaller, and then smaller still,
    // before it is squeezed: in a row too low for the portrait whole, the words are what the player reads, and at the
    // smallest its few points of room are what set it clear of a value beside it. Where `smallAtLarge`, the same at
    // `tipLargeScale` before the tip is drawn smaller than that, squeezed too: larger words with half their room above
    // and below read better than smaller ones with all of it.
    const bool portrayed = !step.head.empty() && step.word_pic.empty();
    const auto atEachSize = [&](const auto& placedAtSize) {
        const auto at = [&](double scale, Squeeze squeeze, double portrait = 1) {
            atScale = scale;
            shapes = shapesOf(step, marked, scale, smallAtLarge && pointed && !step.button_name.empty(), portrait);
            return placedAtSize(squeeze);
        };
        const double smallest = std::cend(TIP_SCALES)[-1];
        const auto readable = [&](double scale) {
            return scale >= least && scale >= lettersFloor - SCALE_HAIR &&
                   (!smallAtLarge || scale >= tipLargeScale - SCALE_HAIR);
        };
        const auto smallPortrait = [&](double scale) {
            const bool large = smallAtLarge && scale == tipLargeScale;
            const bool tried = std::abs(scale - tipReadableScale) < SCALE_HAIR ? readable(smallest) : large;
            return portrayed && tried && at(scale, large ? Squeeze::Either : Squeeze::Roomy, TIP_SMALL_PORTRAIT);
        };
        return std::ranges::any_of(std::span(TIP_SCALES).first(std::size(TIP_SCALES) - 1),
                                   [&](double scale) {
                                       return readable(scale) && (at(scale, Squeeze::Either) || smallPortrait(scale));
                                   }) ||
               (readable(smallest) && (at(smallest, Squeeze::Roomy) || at(TIP_SMALLEST_ROOMY_SCALE, Squeeze::Roomy) ||
                                       at(smallest, Squeeze::Squeezed)));
    };
    const auto placedIn = [&](TipSearch& search, const Way& choice, Kinds kinds, std::initializer_list<Among> rooms,
                              double reachTimes = 1) {
        return std::ranges::any_of(rooms, [&](Among among) {
            return atEachSize(
                [&](Squeeze squeeze) { return placedRoomy(search, choice, kinds, among, reachTimes, squeeze); });
        });
    };
    const auto keptAllIn = [&](TipSearch& search, std::initializer_list<Among> rooms,
                               const std::function<bool(const Way&)>& keeps, Kinds kinds, double reachTimes = 1,
                               const std::vector<Way>* ways = nullptr) {
        return std::ranges::any_of(ways ? *ways : choices, [&](const Way& choice) {
            return keeps(choice) && placedIn(search, choice, kinds, rooms, reachTimes);
        });
    };
    const auto all = [](const Way& way) { return way.keepsAll && way.keepsHero; };
    const auto allWhole = [](const Way& way) { return way.keepsAll && way.keepsHeroes; };
    // Of the places that keep all in view save the screen's pictures, and every hero whole, one beside the widget with
    // a hair of room comes before one away from it that keeps the pictures too: the player looks at the widget. A tip
    // of a line or two may stand a little farther before the portrait stands over a column of words beside it, and
    // where the pointer that hangs by the widget takes the room beside it, the tip stands beside the pointer. Where
    // neither has room, it may stand a little farther from the pointer, across a frame's top edge beside its title.
    // `offTheHand`: a little farther off, not past the pointer's hand.
    using Keeps = std::function<bool(const Way&)>;
    // Off the end of a line of words, a place squeezed beside the widget comes before one a little farther off: within
    // `tipReach` of it, the player finds the tip where he looks.
    const auto placedInLinesBeside = [&](const Keeps& keeps) {
        if (keptAllIn(search, {roomBeside}, keeps, lines)) return true;
        if (!linesOnly) return false;
        linesSqueezed = true;
        const bool placed = keptAllIn(search, {roomBeside}, keeps, lines);
        linesSqueezed = false;
        return placed;
    };
    const auto placedInLines = [&](bool offTheHand, const Keeps& keeps) {
        if (placedInLinesBeside(keeps)) return true;
        if (offTheHand) search.keepOffTheHand(room.center());
        const bool placed = keptAllIn(search, {roomBeside}, keeps, lines, LINES_REACH);
        search.keepOffTheHand({});
        return placed;
    };
    const auto placedStacked = [&](const Keeps& keeps) {
        return keptAllIn(search, {roomBeside}, keeps, {&shapes.stacked});
    };
    // Way by way, from the one that keeps the most in view: a tip stacked over its words beside the widget, clear of
    // the screen's pictures, comes before one of a line or two that lies over them, as over a summon pool's scene.
    const auto placedBeside = [&] {
        return std::ranges::any_of(choices, [&](const Way& choice) {
            const Keeps only = [&choice](const Way& way) { return &way == &choice && way.keepsAll && way.keepsHeroes; };
            return placedInLines(true, only) || placedStacked(only);
        });
    };
    const auto placedByPointer = [&] {
        TipSearch byPointer(tip, step, within, shift, room);
        byPointer.keepAHairFrom(kept.worded);
        return keptAllIn(byPointer, {roomBeside}, allWhole, keptShapes) ||
               keptAllIn(byPointer, {roomBeside}, allWhole, keptShapes, LINES_REACH, &acrossHeaders);
    };
    // A tip drawn at a readable size beside the widget, or else larger a little farther off with a share of its room
    // about it, or else readable beside the widget across a line that parts a panel's rows, before a smaller one
    // beside it: the player reads a tip first, and one drawn small in a row of what it explains reads as one more cell
    // of the row, where the line is but an ornament.
    // Beside the widget, words squeezed into a column of three short lines or more give way to the script's line or
    // two, large, with all its room about it, a little farther off: the player finds the tip in the open at a glance.
    const auto placedWideInTheOpen = [&] {
        least = tipLargeScale;
        awayAsBeside = true;
        search.keepOffTheHand(room.center());
        const bool placed = keptAllIn(search, {+[](const Room& each) { return each.sides == 1 && each.ends == 1; }},
                                      allWhole, {&shapes.scripted}, tipLargeReach / tipReach);
        search.keepOffTheHand({});
        awayAsBeside = false;
        return placed;
    };
    const auto placedReadable = [&] {
        least = tipReadableScale;
        const Vec2 from = tip.getPosition();  // where the search's places are measured from
        bool placed = placedBeside();
        if (placed && linesOf(tip) >= SQUEEZED_LINES) {
            tip.setPosition(from);
            if (placedWideInTheOpen()) return true;
            tip.setPosition(from);
            least = tipReadableScale;
            placed = placedBeside();
        }
        // Where the pointer takes the room beside the widget, the tip at its own size beside the pointer comes before
        // one away from both: the player's eye follows the hand.
        least = 1;
        placed = placed || placedByPointer();
        least = tipLargeScale;
        awayAsBeside = true;
        // Away from the widget, not on the side of the pointer's hand.
        search.keepOffTheHand(room.center());
        placed = placed || keptAllIn(search, {roomBeside, roomAway}, allWhole, keptShapes, tipLargeReach / tipReach);
        search.keepOffTheHand({});
        awayAsBeside = false;
        least = tipReadableScale;
        placed = placed || keptAllIn(search, {roomBeside}, allWhole, keptShapes, 1, &acrossDividers);
        least = 0;
        return placed;
    };
    // Beside the widget, or else beside the pointer; but a tip that stands beside the widget only stacked over its
    // words and drawn smaller than the last of `TIP_SCALES`, a column of small print pressed into a strip, gives way to
    // one at a readable size within `tipStackedReach` of the widget, away from the pointer's hand.
    const auto placedBesideReadably = [&] {
        const Vec2 from = tip.getPosition();
        if (placedInLines(false, allWhole)) return true;
        if (!placedStacked(allWhole)) return placedByPointer();
        if (atScale >= std::cend(TIP_SCALES)[-1] - SCALE_HAIR) return true;
        tip.setPosition(from);
        least = tipReadableScale;
        awayAsBeside = true;
        search.keepOffTheHand(room.center());
        const bool readable =
            keptAllIn(search, {roomBeside, roomAway}, allWhole, keptShapes, tipStackedReach / tipReach);
        search.keepOffTheHand({});
        awayAsBeside = false;
        least = 0;
        if (readable) return true;
        tip.setPosition(from);
        return placedStacked(allWhole);
    };
    // `large`: only where the tip's letters are as large as the screen's words around it, and then by its widget no
    // farther than `tipLargeReach`.
    const auto placedKeepingAll = [&](bool large) {
        if (pointed && (placedReadable() || placedBesideReadably())) return true;
        if (!large) return keptAllIn(search, byRoom, all, keptShapes);
        return pointed ? keptAllIn(search, {roomBeside}, allWhole, keptShapes, tipLargeReach / tipReach)
                       : keptAllIn(search, {roomBeside, roomAway}, allWhole, keptShapes);
    };
    // Of the places that keep all in view, one where the tip's letters are as large as the screen's words around it
    // comes first, a little farther from its widget: in smaller letters it reads as the screen's small print. Only
    // where none has room is it drawn smaller.
    const auto placedKeepingAllLargeFirst = [&] {
        lettersFloor = lettersLeast;
        const bool large = lettersFloor > 0 && placedKeepingAll(true);
        lettersFloor = 0;
        return large || placedKeepingAll(false);
    };
    const auto place = [&] {
        if (placedKeepingAllLargeFirst()) return true;
        if (smallAtLarge) return false;  // larger words are not worth what a place that keeps less hides
        const Kinds anyShape{&shapes.wide, &shapes.columns, &shapes.stacked};
        return std::ranges::any_of(choices,
                                   [&](const Way& choice) { return placedIn(search, choice, anyShape, byRoom); });
    };
    // A tip by a widget in a dialog stands inside that dialog where it has a place there that keeps all in view within
    // `tipReach` of the widget, or one at `tipLargeScale` or more within `tipLargeReach` that keeps the screen's
    // pictures in view too, as above the button beside it: one on the cover beside the dialog reads as left out of what
    // the dialog asks, though it stands nearer. A tip that points at nothing over a dialog speaks of it, as of the boss
    // that a stage's window shows: it stands inside at a readable size where a place there keeps all in view.
    const Vec2 start = tip.getPosition();
    const auto dialogOfTip = [&] { return pointed ? dialogFrameOf(*pointed, scene) : dialogFrameUnder(scene, frame); };
    const auto nearEnough = [&] {
        if (!pointed) return tip.getScale() >= tipReadableScale - SCALE_HAIR;
        const Rect box = tip.worldBox();
        const double gap = gapBetween(box, target);
        if (gap <= beside) return true;
        return tip.getScale() >= tipLargeScale - SCALE_HAIR && gap <= tipLargeReach * audit::designScale() &&
               std::ranges::none_of(kept.pictures, [&box](const Rect& picture) { return liesAcross(box, picture); });
    };
    const auto placedInDialog = [&] {
        const std::optional<Rect> dialog = dialogOfTip();
        if (!dialog) return false;
        within = grown(*dialog, ALL_ROUND * (tipWindowRoom * audit::designScale())).intersection(window);
        search.confineTo(within);
        if (placedKeepingAllLargeFirst() && nearEnough()) return true;
        within = window;
        search.confineTo(window);
        tip.setPosition(start);
        return false;
    };
    // A tip that the search set beside plain words on their line, nearer than a line's height to their end, where the
    // two read as one crowded block, stands that far from them where it has a place so with its room, at its size or
    // the next smaller one that is still readable, or, drawn at the smallest size already, at the size where a tip
    // keeps all its room: words that run on from a value read worse than letters a little smaller; and one that points
    // at nothing, set outside a frame of words nearer than a line of them to its edge, as pressed against it, alike.
    bool unplaced = false;  // the search found no place
    const auto placeUncrowded = [&] {
        if (!placedInDialog() && !place()) {
            unplaced = true;
            return layOutTip(tip, step, {});
        }
        const Rect placed = tip.worldBox();
        bool crowds = false;
        for (std::size_t each = 0; each < kept.lines.size(); ++each)
            crowds = crowds || (liesAcross(placed, kept.lines[each]) && !liesAcross(placed, kept.lineWords[each]));
        for (const auto& [strip, box] : kept.frameRooms)
            crowds = crowds || (!pointed && liesAcross(placed, strip) && !liesAcross(placed, box));
        if (!crowds) return;
        const double scale = tip.getScale();
        const auto smaller = std::ranges::find_if(TIP_SCALES, [&](double each) { return each < scale - 0.01; });
        linesLeast = smaller == std::end(TIP_SCALES) ? std::min(scale, TIP_SMALLEST_ROOMY_SCALE)
                                                     : std::max(*smaller, std::min(scale, tipReadableScale));
        for (const bool only : {true, false}) {
            linesOnly = only;
            tip.setPosition(start);
            if (place()) return;
        }
    };
    placeUncrowded();
    // A tip with a portrait that the search drew smaller than `tipLargeScale` is sought again with its portrait smaller
    // at that size, or beside its widget with its words in longer lines, and stands so where that keeps it at that size
    // and beside its widget, or no farther from it than its larger room sets it: in a band too low for the portrait
    // whole, the words are what the player reads. Only so: a tip that finds room at its size with its portrait whole
    // keeps it. That search tries no smaller size, so that each shape and way has its turn at that size, and only the
    // places that keep all in view; a tip that stood in its widget's dialog stays in it: larger words on the cover
    // beside the dialog read as left out of what it asks.
    const auto placeAgain = [&](bool small) {
        smallAtLarge = small;
        unplaced = false;
        linesOnly = false;
        linesLeast = 1;
        within = window;
        search.confineTo(window);
        tip.setPosition(start);
        placeUncrowded();
    };
    if (!portrayed || tip.getScale() >= tipLargeScale - SCALE_HAIR) return;
    const auto gap = [&] { return pointed ? gapBetween(tip.worldBox(), target) : 0.0; };
    // The larger tip keeps its larger room from what it stands beside, and, as large, stands its middle up to half its
    // growth farther off where it has room on one side only, so it may stand that much farther; and anywhere within
    // `tipLargeReach`, as a card by the back button in the window's corner that reads larger over the page below it.
    const double largerRoom = (tipRoom * (tipLargeScale - tip.getScale()) + ROOM_HAIR) * audit::designScale();
    const Rect small = tip.worldBox();
    const double growth = (tipLargeScale / tip.getScale() - 1) * std::max(small.width, small.height) / 2;
    const double reach = std::max(std::max(gap(), beside) + largerRoom + growth, tipLargeReach * audit::designScale());
    const auto inDialog = [&] {
        const std::optional<Rect> dialog = dialogOfTip();
        return dialog && grown(*dialog, ALL_ROUND * (tipWindowRoom * audit::designScale())).contains(tip.worldBox());
    };
    const bool wasInDialog = inDialog();
    placeAgain(true);
    if (unplaced || tip.getScale() < tipLargeScale - SCALE_HAIR || gap() > reach || (wasInDialog && !inDialog()))
        placeAgain(false);
}

}  // namespace

namespace {

// A tip by walkers keeps clear of them head to foot where that leaves it as large as a tip that lets their legs pass
// behind it, and beside its widget, or no farther from it: one over their legs hides them for seconds as they pass.
// One over their legs that leaves them no ground beside it, where they would walk behind it as long as it shows, keeps
// clear of them as near its widget where that leaves it at a lesson card's large size.
void keepTipClearOfWalkers(Node& tip, const GuideStep& step, const Node& frame, const Widget* pointed,
                           std::optional<Rect> pointedRoom, std::optional<Rect> pointedSweep, bool besideCards) {
    const Vec2 start = tip.getPosition();
    bool walkers = false;
    placeTip(tip, step, frame, pointed, pointedRoom, pointedSweep, {false, besideCards}, &walkers);
    if (!walkers) return;
    const Rect target = pointed ? pointed->worldBox() : Rect{};
    const auto gap = [&] { return pointed ? gapBetween(tip.worldBox(), target) : 0.0; };
    const double scale = tip.getScale(), reach = std::max(gap(), tipReach * audit::designScale());
    const bool hidesWalkers = !walkersHaveRoomBeside(tip.worldBox());
    tip.setPosition(start);
    placeTip(tip, step, frame, pointed, pointedRoom, pointedSweep, {true, besideCards});
    if (tip.getScale() >= scale - SCALE_HAIR && gap() <= reach) return;
    if (hidesWalkers && tip.getScale() >= tipLargeScale - SCALE_HAIR && gap() <= reach) return;
    tip.setPosition(start);
    placeTip(tip, step, frame, pointed, pointedRoom, pointedSweep, {false, besideCards});
}

// Whether `words` name `caption` as words of their own, not as the start or the end of longer ones.
bool namesAsWords(std::string_view words, std::string_view caption) {
    const auto isLetter = [](char c) { return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(c); };
    for (std::size_t at = words.find(caption); at != std::string_view::npos; at = words.find(caption, at + 1)) {
        const std::size_t end = at + caption.size();
        if ((at == 0 || !isLetter(words[at - 1])) && (end == words.size() || !isLetter(words[end]))) return true;
    }
    return false;
}

void collectNamedButtons(const Node& node, std::string_view words, std::vector<const Button*>& named) {
    if (!node.isVisible()) return;
    if (const auto* button = dynamic_cast<const Button*>(&node);
        button && button->isShown() && !button->getString().empty() && namesAsWords(words, button->getString()))
        named.push_back(button);
    for (const Node* child : node.children()) collectNamedButtons(*child, words, named);
}

// The one button on the screens that the player sees whose caption the step's words name, as "…đổi đồ ở Cửa hàng."
// names the store's: a card that explains it without pointing at it stands by it. Of captions named, the longest;
// none where two buttons bear it.
const Button* buttonNamedBy(const GuideStep& step, const Node& frame) {
    if (step.word.empty() || !frame.getParent()) return nullptr;
    std::vector<const Button*> named;
    const auto& screens = frame.getParent()->children();
    for (auto screen = firstSeenScreen(frame); screen != screens.end() && *screen != &frame; ++screen)
        collectNamedButtons(**screen, step.word, named);
    if (named.empty()) return nullptr;
    const auto longest = std::ranges::max(named, {}, [](const Button* b) { return b->getString().size(); });
    const auto bearing =
        std::ranges::count_if(named, [&](const Button* b) { return b->getString() == longest->getString(); });
    return bearing == 1 ? longest : nullptr;
}

void keepTipClearOf(Node& tip, const GuideStep& step, const Node& frame, const Widget* pointed,
                    std::optional<Rect> pointedRoom, std::optional<Rect> pointedSweep) {
    const Vec2 start = tip.getPosition();
    keepTipClearOfWalkers(tip, step, frame, pointed, pointedRoom, pointedSweep, false);
    // A tip drawn small or far from its widget clear of a hero's whole walk may stand larger, or as large and nearer,
    // on the rest of it, where he turns back before it.
    const auto gap = [&] { return pointed ? gapBetween(tip.worldBox(), pointed->worldBox()) : 0.0; };
    const double scale = tip.getScale(), far = gap();
    if ((scale >= tipReadableScale - SCALE_HAIR && far <= tipStackedReach * audit::designScale()) ||
        !anyWalkerGivesWayToCards())
        return;
    tip.setPosition(start);
    keepTipClearOfWalkers(tip, step, frame, pointed, pointedRoom, pointedSweep, true);
    if (tip.getScale() > scale + SCALE_HAIR || (tip.getScale() >= scale - SCALE_HAIR && gap() < far)) return;
    tip.setPosition(start);
    keepTipClearOfWalkers(tip, step, frame, pointed, pointedRoom, pointedSweep, false);
}

// The bar of controls at the window's edge, as the stage map's star bar, that holds the whole of `box`, if any.
std::optional<Rect> barHolding(const Rect& box, const Node& frame) {
    const std::vector<Rect> bars = audit::barsUnder(audit::surveyWithout(*frame.getParent(), frame));
    const auto bar = std::ranges::find_if(bars, [&box](const Rect& each) { return each.contains(box); });
    return bar == bars.end() ? std::nullopt : std::optional(*bar);
}

// A tip by a widget that the search set inside a bar of controls at the window's edge, as beside the stage map's star
// chest, reads as one more of the bar's controls: it stands outside the bar, the bar kept in view, where that leaves
// it at `tipLargeScale` or more within `tipLargeReach` of the widget.
void keepTipOutOfBars(Node& tip, const GuideStep& step, const Node& frame, const Widget& pointed,
                      std::optional<Rect> pointedRoom, std::optional<Rect> pointedSweep, Vec2 start) {
    const std::optional<Rect> bar = barHolding(tip.worldBox(), frame);
    if (!bar) return;
    tip.setPosition(start);
    keepTipClearOf(tip, step, frame, &pointed, pointedRoom ? pointedRoom->united(*bar) : *bar, pointedSweep);
    const Rect box = tip.worldBox();
    if (tip.getScale() >= tipLargeScale - SCALE_HAIR && !box.intersects(*bar) &&
        gapBetween(box, pointed.worldBox()) <= tipLargeReach * audit::designScale())
        return;
    tip.setPosition(start);
    keepTipClearOf(tip, step, frame, &pointed, pointedRoom, pointedSweep);
}

}  // namespace

// A card that names a button's caption without pointing at it stands by that button where it reads there; else
// where it would stand pointing at nothing.
void keepTipClear(Node& tip, const GuideStep& step, const Node& frame, const Widget* pointed,
                  std::optional<Rect> pointedRoom, std::optional<Rect> pointedSweep) {
    const Vec2 start = tip.getPosition();
    if (const Button* named = pointed || !step.button_name.empty() ? nullptr : buttonNamedBy(step, frame)) {
        keepTipClearOf(tip, step, frame, named, pointedRoom, pointedSweep);
        if (tip.getScale() >= tipReadableScale - SCALE_HAIR) return;
        tip.setPosition(start);
    }
    keepTipClearOf(tip, step, frame, pointed, pointedRoom, pointedSweep);
    if (pointed) keepTipOutOfBars(tip, step, frame, *pointed, pointedRoom, pointedSweep, start);
}

bool liesAcross(const Rect& box, const Rect& obstacle) {
    return box.x < obstacle.right() && obstacle.x < box.right() && box.y < obstacle.top() && obstacle.y < box.top();
}

void layOutTip(Node& tip, const GuideStep& step, TipShape shape) {
    auto* banner = dynamic_cast<Sprite*>(&tip);
    if (!banner) return;
    auto* words = tip.getChildByName<Text>("guide_word");
    Node* head = tip.getChildByName("guide_head");
    Node* wordPicture = tip.getChildByName("guide_word_pic");
    Node* mark = tip.getChildByName(TIP_CONTINUE_NAME);  // in the corner that the words leave
    tip.setScale(shape.scale);
    if (head)
        head->setScale(shape.tight ? shape.portrait : SCRIPTED_PORTRAIT / std::max(head->getContentSize().width, 1.0));
    const double markRoom = mark ? CONTINUE_ROOM / shape.scale : 0;
    const double markBelow = mark ? std::max(0.0, CONTINUE_BELOW / shape.scale + CONTINUE_BOB - TIGHT_MARGIN) : 0;
    const double wordsWidth = words ? balancedWidth(*words, shape.wordsWidth, !shape.splitsTerms) : shape.wordsWidth;
    if (words) words->setTextAreaSize({wordsWidth, 0});
    const double wordsHeight = words ? words->getContentSize().height : 0;
    // Portrait and words where the script places them on the banner, with the blank that it leaves between them.
    auditAsScriptedTip(tip, !shape.tight && head);
    Size size;
    if (!shape.tight) {
        const Size natural = banner->getPicture().size();
        size = {natural.width - (TIP_WORDS_WIDTH - wordsWidth) + markRoom,
                std::max(natural.height, wordsHeight + WORDS_ROOM)};
        banner->setContentSize(size);
        const Vec2 rise{0, (size.height - natural.height) / 2};  // what stands on it keeps its height from the middle
        if (head) head->setPosition((step.head_pos ? Vec2(step.head_pos->x, step.head_pos->y) : TIP_HEAD_AT) + rise);
        if (wordPicture) wordPicture->setPosition(TIP_WORD_PIC_AT + rise);
        if (words) words->setPosition(TIP_WORDS_AT + rise);
    } else if (shape.stacked) {
        size = layOutStacked(*banner, wordsWidth, markBelow);
    } else {
        const Size portrait = portraitSize(head);
        const double wordsAt = head ? TIGHT_MARGIN + portrait.width + TIGHT_GAP : WORDS_INSET;
        const double lineWidth = std::ceil(fitLines(words, wordsWidth).right()) + 1;  // a short line's own
        // The mark stands under the lines, where it takes none of their width, or at their end.
        const bool beside = mark && !shape.markUnder;
        const double below = beside || !mark ? WORDS_INSET : TIGHT_MARGIN + markBelow;  // under the words
        const double markGap = std::max(MARK_GAP, LEAST_MARK_GAP / shape.scale);
        size = {wordsAt + std::max(lineWidth + (beside ? markGap + markRoom : WORDS_INSET), markRoom),
                std::max({portrait.height + 2 * TIGHT_MARGIN, WORDS_INSET + wordsHeight + below,
                          markBelow + 2 * TIGHT_MARGIN})};
        banner->setContentSize(size);
        if (head) head->setPosition(TIGHT_MARGIN + portrait.width / 2, size.height / 2);
        // In the middle of what the mark and the inset leave.
        if (words) words->setPosition(wordsAt, (below + size.height - WORDS_INSET) / 2);
    }
    if (!mark) return;
    mark->setScale(1 / shape.scale);
    mark->setPosition(size.width - CONTINUE_INSET.x / shape.scale, CONTINUE_INSET.y / shape.scale);
}
