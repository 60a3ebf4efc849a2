#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"

class Button;
class ImageView;

namespace audit {

template <class T>
constexpr unsigned classBit = 0;
template <>
constexpr unsigned classBit<Widget> = widgetClass;
template <>
constexpr unsigned classBit<Panel> = panelClass;
template <>
constexpr unsigned classBit<Cover> = coverClass;
template <>
constexpr unsigned classBit<Button> = buttonClass;
template <>
constexpr unsigned classBit<ImageView> = imageViewClass;
template <>
constexpr unsigned classBit<Text> = textClass;

// As a dynamic cast does, for the classes that the audit asks about at every frame.
template <class T>
const T* as(const Node* node) {
    static_assert(classBit<T> != 0, "a class that NodeClass names");
    return node && (node->classes() & classBit<T>) ? static_cast<const T*>(node) : nullptr;
}

inline constexpr double tolerance = 3;             // points
inline constexpr double noticedShare = 0.12;       // of the smaller control, which its neighbour may take unnoticed
inline constexpr double smallestFrameShare = 0.2;  // of the window, that a dialog's frame covers at the least
inline constexpr double bandShare = 0.9;           // of the window's width, that a band across it spans at the least

// A visible widget, with its boxes in world coordinates.
struct Seen {
    const Widget* widget;
    Rect box;
    Rect shown;             // what clipping leaves of the box
    const Node* clipper;    // the nearest ancestor that clips
    const Node* stack;      // the nearest of itself and its ancestors that is stacked
    const Text* text;       // itself, when it is a label with words
    const Panel* backing;   // itself, when it is a panel that hides what is under it
    Rect read;              // what a player reads: the shown box, or the plate that a label stands on alone
    bool drawn;             // it shows a picture or words of its own
    bool picturedWords;     // its picture holds words, as a title's or a ribbon's
    bool givesWay = false;  // within what notices may rise over (`letNoticesOver`), as a bubble that fades under them
                            // once it has begun to fade
};

// A red point, a number bubble or a "new" mark, with its box in world coordinates.
struct Badge {
    const Node* node;
    Rect box;
    Rect room;  // what clipping leaves of the window
    const Node* clipper;
    std::size_t order;  // of the widgets seen before it
};

// What a scene shows, in drawing order, from its topmost cover up: what every rule of the audit reads, and what the
// notices keep clear of while the game runs.
class Survey {
public:
    enum class Scope { Everything, ReadableOnly };

    explicit Survey(const Node& scene, Scope scope = Scope::Everything);

    // The boxes that a player reads or taps.
    std::vector<Rect> readable() const;
    // Those that floating notices keep off: not what gives way to them.
    std::vector<Rect> readByNotices() const;

    // The edges of the frames of the screen or dialog on top, and of the bands across the window, those that a cover
    // dims too: a notice stands inside a frame or outside it, not across.
    std::vector<Rect> frameEdges() const;

    // In world coordinates, where floating notices rise: over the frames of the dialog that stands on a cover that dims
    // what lies under it, as one box, where they hold the middle of the window, since a player reads that dialog and
    // not what its cover dims; else the window.
    Rect noticeRoom() const;
    // The frames that make `noticeRoom`, where it is not the window: the notices keep off their carved borders too.
    std::vector<const Seen*> noticeFrames() const;
    // The title ribbons of the frames of dialogs and screens: the plates that a title's one line of words stands on
    // across a frame's top edge, whether the plate holds the words or is drawn just under them beside them, as a
    // group's backing is. A player reads the plate with its words, so the notices keep off the whole of it.
    std::vector<Rect> titleRibbons() const;

    const Node& scene;
    std::vector<Seen> seen;  // above the topmost cover, in drawing order
    // Under a clear cover, as the tutorial's that only holds back taps, what stands in full view, in drawing order.
    std::vector<Seen> underClearCover;
    std::vector<Badge> badges;         // above the topmost cover
    std::vector<const Node*> visited;  // every node shown, under the cover too
    std::vector<Rect> dimmed;          // the words that a dialog's cover dims, as far as its dialog leaves them in view
    std::vector<Rect> dimmedEdges;     // of the frames and bands that a cover dims
    const Widget* cover = nullptr;     // the topmost that hides all under it
    bool covered = false;              // a dialog's cover dims what lies under it
    // What shows through the topmost cover, dimmed or as it was, as a picker's screen and top bar: its words, controls,
    // icons and gauges, each cut to the part that the dialog on the cover leaves in view. A tip keeps off them all.
    std::vector<Seen> throughCover;
    // The frames under the topmost cover that the dialog on it leaves whole in view, as a map's bar beside it.
    std::vector<Seen> framesThroughCover;
    // The controls and the pictures read as icons, as a lesson's buttons or a hero's card, under a cover that dims
    // nothing.
    std::vector<Rect> undimmedReadable;
    // The figures that stand on the screens above the topmost cover, as a hero or a god's beast: what a notice keeps
    // off, with the words and icons, as far as the window has room.
    std::vector<Rect> figures;
    // Of those, what a floating notice keeps off: not a figure that notices may rise over (`letNoticesOver`).
    std::vector<Rect> figuresOffNotices() const;
    // The strips that the figures that walk about the screens above the topmost cover, as the city's heroes, pass
    // along their walks, head to foot, or where they stand now on a loop (`walkerOffNotices`): what a notice keeps off
    // too, as far as the window has room.
    std::vector<Rect> walkers;
    // Of those, what a floating notice keeps off: not one that notices may rise over (`letNoticesOver`).
    std::vector<Rect> walkersOffNotices() const;
    // Of each of `walkers`, all but his legs, the lower third of his strip: what a lone notice keeps off where it has
    // no room clear of them whole, as a long line across the city's square, which then passes before their legs.
    std::vector<Rect> walkersAboveTheirLegs() const;
    // The figures and walkers that notices may rise over, as the hero in his growth scene: a screen's own figure.
    std::vector<Rect> figuresLetOver() const;
    // Of each figure that notices may rise over, his face, head and shoulders, along his walk as `figures` gives him
    // (`walkersHeads`), the ground that he stands on (`groundOf`, or where he walks), and the places of his face that
    // the notices may keep clear (`facePlaces`): a gain that tells of him rises beside his head or over it, within his
    // ground, not across his face.
    struct FigureFace {
        Rect along, ground;
        std::vector<Rect> places;
    };
    std::vector<FigureFace> faces;
    // The ways of keeping the notices off those faces, in the order that the game tries them: each the place of every
    // face for that way, or its last place where it has fewer.
    std::vector<std::vector<Rect>> faceWays() const;
    // What the game keeps notices off (`keepNoticesOff`) that shows above the topmost cover, less what frames drawn
    // later hide of it, as the city's chat box under the chat panel.
    std::vector<std::pair<const Node*, Rect>> kept;

private:
    std::vector<Rect> noticeGrounds_;   // of `figures`, those that notices may rise over
    std::vector<Rect> noticeWalks_;     // of `walkers`, those that notices may rise over
    std::vector<bool> walkerGivesWay_;  // of each walker as recorded, whether notices may rise over him

    struct Surroundings {
        Transform world;  // of the parent
        Rect clip{-1e6, -1e6, 2e6, 2e6};
        const Node* clipper = nullptr;
        const Node* stack = nullptr;
        bool walks = false;     // within a node that walks about the screen carrying a figure
        bool givesWay = false;  // within what notices may rise over
    };

    void visit(const Node& node, Surroundings around);
    void record(const Node& node, const Surroundings& around, const Transform& world);
    void addFigure(const Rect& box, std::vector<Rect>& to, std::vector<std::size_t>& orders);
    void keepDimmed(std::vector<Seen>::const_iterator cover);
    void keepDimmedWords(const Seen& words, std::span<const Seen> above);
    void findKept(std::size_t under);
    void keepThrough(const Seen& under, std::span<const Seen> above);

    Scope scope_;
    std::vector<std::size_t> figureOrders_, walkerOrders_;  // of the widgets seen before each figure, or walker
};

// The scene as it shows without `layer`, which lies over its screens, as the tutorial's frame does, and without what
// shows above that: what it reads of them, as a tip sees them, at rest.
Survey surveyWithout(const Node& scene, const Node& layer);

double areaOf(const Rect& box);

// World points to a design point, as the layouts scale the design to the window.
double designScale();

// The node's kind, its path and the first line of its words, as a fault names it.
std::string nameOf(const Node& node);

// Where a node stands at rest, ignoring the swell of a tap.
Transform restingToParent(const Node& node);

// In world coordinates, the ink of a widget, less the blank above and below a text's letters.
Rect worldInk(const Widget& widget, const Text* text);
// In world coordinates, what a player reads of what is seen: of words, their letters' whole height, the descent and
// the marks above them among it, as far as its nearest clipper shows them; of anything else, what it reads as.
Rect lettersRead(const Seen& seen);

bool isDrawn(const Widget& control);
bool holdWords(const std::vector<std::string>& pictures);
bool isBadge(const Node& node);
bool showsWords(const Widget& widget);
// Its picture writes words, in its own rule or in a layer's, as a tag or the name under a button's disc.
bool writesWords(const Widget& widget);
bool hasWords(const Widget& widget);
bool isReadable(const Seen& seen);

// A picture that a player reads as an item, a hero or an enemy: one marked so, or a square picture of an icon's size.
bool isIcon(const Seen& seen);
// A bar that a player reads as a value, as a gauge of levels filled towards a threshold, with or without its figures.
bool isGauge(const Seen& seen);
// A button that overlaps its neighbours on purpose and takes a touch, as the city's red bag or a screen's back button.
bool isStackedButton(const Seen& seen);
bool isWalker(const Seen& seen);
// A picture that a screen shows in one of its panels, larger than an icon, as a summon pool's scene: not its backdrop,
// nor a band across the window, nor a frame that stretches about its contents. A tutorial tip keeps its room clear of
// them, and a finger its hand where it can.
bool isPanelPicture(const Seen& seen);
// A picture that draws a figure standing on its screen, as a god's beast: a plain picture larger than an icon, neither
// sliced nor worded, smaller than a frame or a band. `shown` is its box in world coordinates.
bool isFigurePicture(const Widget& widget, const Rect& shown);
// A card's picture in a list or strip that clips, as a mode's scene with its name written at its foot: a plain
// picture of a figure's size that writes words. Notices keep off it as off a figure.
bool isCardPicture(const Widget& widget, const Rect& shown, const Node* clipper);
// In world coordinates, where a picture that is not read whole writes words in a layer of its art, as a dialog's frame
// its title, as far as clipping shows them: what notices keep off of it.
std::optional<Rect> layerWordsOf(const Seen& seen);

// The node of notices that holds it, if any: the gain lines' column or a quick notice.
const Node* noticeLayerOf(const Node& node);
bool isNotice(const Seen& seen);
bool hidesAllUnderIt(const Seen& seen);
// A cover that leaves the screen under it as it was, as a purchase dialog's that keeps the top bar in sight.
bool dimsNothing(const Widget& cover);
bool isBand(const Seen& seen);
bool isDialogFrame(const Seen& seen);
// A panel that hides what lies under it, or a picture drawn in nine slices, as a row's or a plate's frame: not an
// icon, a gauge or a button, whose values and counts stand on them by design, as a tab's count on its corner.
bool isFramed(const Seen& seen);

// A framed panel, half the window's height or more and narrower than it, flush with a side of the window or with its
// notch's inset, as the chat slid out over the city.
bool slidesFromSide(const Seen& seen);
// Such a panel over the rest of its screen, at most half the window's width, as a friend list over a scene: a lid over
// whatever of the screen it covers.
bool isDrawer(const Seen& seen);

// `upper` lies in a drawer that `lower`, of the rest of the screen, lies outside of.
bool isInDrawerOver(std::span<const Seen> seen, const Node& upper, const Node& lower);
// The same, of a panel slid out from the side however wide, as the chat.
bool isInSidePanelOver(std::span<const Seen> seen, const Node& upper, const Node& lower);

// The room that a node floats through of itself as it stands now, as a current stage's icon floats up and down: its
// box grown by the reach of each move that it or what carries it repeats without end, in world points.
Rect floatRoomOf(const Node& node);

// Puts the nodes that sway without end, as the city's entries do, and hold what is seen, at rest while it lives, and
// back as they stood after: what is laid out as they rest is judged so, and a swing's moment is the hung captions'
// rule.
class AtRest {
public:
    explicit AtRest(std::span<const Seen* const> seen);
    ~AtRest();
    AtRest(const AtRest&) = delete;
    AtRest& operator=(const AtRest&) = delete;

    bool turnedAny() const;  // one of them stood turned from its rest

private:
    using Turned = std::pair<Node*, double>;
    std::vector<Turned> turned_;
};

// A label that runs an action is flying somewhere.
bool isJudged(const Seen& seen);

// The child of the scene that holds the node.
const Node* bandOf(const Node& node);

// Neither it nor what holds it is faded.
bool isOpaque(const Node& node);

// In world points, the size of a text's words as drawn.
double drawnSize(const Text& words);

// On one line, and closer than `room`, or over each other.
bool isBeside(const Rect& one, const Rect& other, double room);

bool leavesSideways(const Rect& box, const Rect& frame);
bool leavesUpOrDown(const Rect& box, const Rect& frame);

// The side along which a room cuts deepest into what is drawn, and how deep beyond `hair`: none where it holds it.
struct Cut {
    std::string_view side;
    double depth = 0;
};
Cut deepestCut(const Rect& drawn, const Rect& room, double hair);
bool liesOver(const Rect& one, const Rect& other);

// A map or list may scroll along under fixed controls.
bool scrollsUnder(const Seen& lower, const Seen& upper);

// A panel or a picture drawn later hides it, or veils it on purpose, as a shade does a locked row.
bool isDrawnOver(std::span<const Seen> later, const Rect& box);
// A panel or a picture drawn later, not its own, lies over a part of its words, as a drawer slid over a screen does.
bool isPartlyDrawnOver(std::span<const Seen> later, const Seen& words);
// The largest part of its words' box that no panel or picture drawn later covers: empty where they cover it all.
Rect seenPartOf(std::span<const Seen> later, const Seen& words);

// A backing between them screens the one from the other.
bool isScreenedOff(std::span<const Seen> between, const Rect& common);

}  // namespace audit
