#pragma once

#include <optional>
#include <vector>

#include "engine/audit/ink.h"
#include "engine/geometry.h"

class Node;
class Sprite;
class Widget;

// How clear of what lies beside the widget that it points at a tutorial finger's hand stands: of the pictures that a
// player looks at there (an item's icon, a card's scene, a hero who stands or walks there) and of those read as words
// are (a stage's stars), of those but the band that the heroes walk along, of those read alone, of neither but of the
// controls and the bars that hold them, or of words alone, where the screen leaves it no place clear of them: the
// clearest first.
enum class FingerClearance { Pictures, PicturesBesideWalks, ReadPictures, Controls, WordsOnly };

// A tutorial finger as the audit judges it: the boxes of its hand in its picture and the point of its tip there, as
// shares of its sides from the top left, and how it swings from where it stands now, by `swing` in its parent's
// coordinates and back.
struct FingerShape {
    std::vector<Rect> hand;
    Vec2 tip;
    Vec2 swing;
};

// Tells the audit that `finger`, a tutorial finger, points at `pointed`. At no moment of its swing does its hand lie on
// words but those of `pointed` and of what holds it, nor on the pictures beside it that `clearance` keeps it off, nor,
// `clearOfBadges`, on the badges of `pointed`, as its red point; at some moment its tip presses what `pointed` draws.
void auditAsFinger(const Sprite& finger, const Widget& pointed, FingerShape shape, FingerClearance clearance,
                   bool clearOfBadges = false);

namespace audit {

// A control drawn with a frame of its own, as a button, a check box or a gauge, not a picture that answers a tap, as a
// portrait: a finger's hand on its frame seems to point at it.
bool isFramedControl(const Node& node);

// In world coordinates, what a finger's hand keeps off beside `pointed` on the screens under `layer`, which lies over
// them as the tutorial's frame does, though no words are written there.
struct KeptOffBeside {
    // The icons, the scenes shown in panels, as a card's, the figures that stand on those screens, and the plates that
    // frame a line of words.
    std::vector<Rect> pictures;
    // The figures that walk across those screens, by the band that they walk along: one passes under a hand there now
    // and then, where a picture stays hidden.
    std::vector<Rect> walks;
    // The bands across the window that hold a row of controls, as the purses' bar at the top with its "+" buttons,
    // but for one that holds `pointed`: a hand in one reads as pointing into it.
    std::vector<Rect> bars;
};
KeptOffBeside keptOffBeside(const Node& scene, const Node& layer, const Node& pointed);

// In world coordinates, what a player reads of the widget that a finger points at, on the screens under `layer`: the
// words that it writes or that stand beside it, as a button's caption or a chest's count under it, and the marks there,
// as a stage's stars under its icon or the star before that count. A finger presses the widget without hiding them.
std::vector<Rect> ownMarksOf(const Node& scene, const Node& layer, const Widget& pointed);
// In world coordinates, the badges that the widget holds, as its red point, each at its pulse's height: a finger
// presses the widget without touching them where its screen leaves it room.
std::vector<Rect> ownBadgesOf(const Widget& pointed);

// A tutorial finger shown in a scene, as the audit judges it: the widget that it points at and its hand, in world
// coordinates, at each judged moment of its swing, from where it rests to the far end.
struct SwungFinger {
    const Sprite* finger;
    const Widget* pointed;
    std::vector<std::vector<Rect>> hand;
    bool clearOfBadges = false;
};
std::vector<SwungFinger> fingersShownIn(const Node& scene);

// What a finger's tip presses: the picture that a widget draws, as a button's disc without the corners of its box, or
// its box where it draws none. A widget that moves in a room, as a stage's floating icon, is pressed where it stands
// wherever it moves; `room` is in world coordinates.
class Pressed {
public:
    explicit Pressed(const Widget& widget, std::optional<Rect> room = {});

    // Whether a point, in world coordinates, lies on what it draws, `depth` world points or more within its edges
    // every way, wherever it moves.
    bool presses(Vec2 at, double depth) const;
    // Whether what it draws, where it stands now, comes within `gap` world points of a point every way.
    bool touches(Vec2 at, double gap) const;
    // In world coordinates, points spread evenly over what it draws where it stands now, about `across` of them a
    // side of its box.
    std::vector<Vec2> drawnPoints(int across) const;
    // Its box where it stands now, in world coordinates.
    const Rect& box() const { return box_; }

private:
    bool draws(Vec2 at) const;

    std::optional<Face> face_;
    Rect box_;
    std::vector<Vec2> drifts_;  // from where it stands now to the corners of its room
};

}  // namespace audit
