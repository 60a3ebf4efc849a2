#pragma once

#include <vector>

#include "engine/geometry.h"

class Node;
class Sprite;

// How clear of what lies beside the widget that it points at a tutorial finger's hand stands: of the pictures that a
// player looks at there (an item's icon, a card's scene, a hero who stands or walks there) and of those read as words
// are (a stage's stars), of those read alone, of neither but of the controls and the bars that hold them, or of
// words alone, where the screen leaves it no place clear of them: the clearest first.
enum class FingerClearance { Pictures, ReadPictures, Controls, WordsOnly };

// Tells the audit that `finger`, a tutorial finger, points at `pointed`; `hand` holds the boxes of its hand in its
// picture, as shares of its sides from the top left. From where it stands now it swings by `swing`, in its parent's
// coordinates, and back. At no moment of that swing does its hand lie on words but those of `pointed` and of what holds
// it, nor on the pictures beside it that `clearance` keeps it off.
void auditAsFinger(const Sprite& finger, const Node& pointed, std::vector<Rect> hand, FingerClearance clearance,
                   Vec2 swing);

namespace audit {

// A control drawn with a frame of its own, as a button, a check box or a gauge, not a picture that answers a tap, as a
// portrait: a finger's hand on its frame seems to point at it.
bool isFramedControl(const Node& node);

// In world coordinates, what a finger's hand keeps off beside `pointed` on the screens under `layer`, which lies over
// them as the tutorial's frame does, though no words are written there.
struct KeptOffBeside {
    // The icons, the scenes shown in panels, as a card's, the figures that stand on those screens or walk across them,
    // by the band that they walk along, and the plates that frame a line of words.
    std::vector<Rect> pictures;
    // The bands across the window that hold a row of controls, as the purses' bar at the top with its "+" buttons,
    // but for one that holds `pointed`: a hand in one reads as pointing into it.
    std::vector<Rect> bars;
};
KeptOffBeside keptOffBeside(const Node& scene, const Node& layer, const Node& pointed);

}  // namespace audit
