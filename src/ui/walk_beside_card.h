#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"

class Node;

// Of a walk along a strip, its place's x from `from` to `to`. One whose two ends meet stands there.
struct Stretch {
    double from = 0, to = 0;
    double length() const { return to - from; }
    bool standsStill() const { return to <= from; }
    bool operator==(const Stretch&) const = default;
};

// The tutorial's card while it shows, in the coordinates of `parent`, the node that the walkers walk on.
std::optional<Rect> shownCardOn(const Node& parent);
// A box in world coordinates, in those of `parent`, which neither turns nor flips.
Rect boxOn(const Node& parent, const Rect& world);

// How walkers who walk `whole` give way to a card that lies across their walk, in the walk's coordinates, when their
// places stand at `at` and their figures reach `halfWidth` to either side of them: what each of them walks, in the
// order of `at`. They turn a few points before the card's near edge, the sides sharing them out by their lengths, the
// leftmost on the left; a side too short takes none, and where both are, there is no way beside it. Those on one side
// share it out, each his own stretch of it in the order in which they stand, `apart` from the next, so that they walk
// apart; where the shares are too short to walk, they stand in a row along it and wait, one alone by the card. With
// `apart`, none either where the sides do not hold them that far apart. Those that `follows` marks, as a pet, take no
// share: each keeps to the walker who stands nearest it.
std::optional<std::vector<Stretch>> stretchesBesideCard(const Stretch& whole, const Rect& card,
                                                        const std::vector<double>& at, double halfWidth,
                                                        double apart = 0, const std::vector<bool>& follows = {});

// Whether `card` stands where `other` stood, but for the few points that its placing moves a card to and fro as those
// beside it move: walkers who gave way to the one need not give way again.
bool nearlyTheSameCard(const std::optional<Rect>& card, const std::optional<Rect>& other);
