#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/geometry.h"

class Widget;

namespace audit {

// What a control or image draws as its face: its picture, and where, in world coordinates. A nine-sliced picture fills
// its box, its edges at their natural size times the owner's scale and its middle stretched.
struct Face {
    std::string path;
    Rect box;
    Insets edges;  // of its nine slices, in its natural points
    Size natural;
    double scale;  // world points to a natural point
};

std::optional<Face> faceOf(const Widget& owner);

// What a panel draws as its face: the first of its pictures, stretched over its box; none for a panel without one.
std::optional<Face> panelFaceOf(const Widget& panel);

// Where a point of the face, in world coordinates, falls on its picture, as shares of the picture's natural width and
// height from its top left.
std::pair<double, double> onPicture(const Face& face, double x, double y);

// In world coordinates, the box of what the face's picture draws solidly, as a beast without the faint rays about it;
// none when it draws nothing solid.
std::optional<Rect> solidPart(const Face& face);

// Whether a picture draws at a point of it, given in shares of its natural width and height from its top left.
bool inksAt(const std::string& path, double across, double down);

// Whether a part of the face, in world coordinates, lies on what its picture draws.
bool inksOn(const Face& face, const Rect& part);

// Of what the face's picture draws, the share that lies under a part of it, in world coordinates; 0 when it draws
// nothing.
double inkedShareUnder(const Face& face, const Rect& part);

// How far in from each side of its box the face's frame is drawn, in world points: its border, from the outside in, up
// to where the picture takes on the colour of its middle, and no deeper than its nine slices' edges. A face without
// nine slices has no frame.
Insets drawnFrame(const Face& face);

// How far in from each side of its box the face's picture draws nothing, across its middle, in world points, as its
// nine slices draw that edge: where its outline begins, as a bubble's lower line above its tail. A face without nine
// slices has none.
Insets clearRim(const Face& face);

// Whether a part of the face, in world coordinates, lies on what its frame draws on its left or right side: its line,
// or an ornament at a corner, which differ from the middle of their row. A face without nine slices has no frame.
bool liesOnSide(const Face& face, const Rect& part);

}  // namespace audit
