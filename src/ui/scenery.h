#pragma once

#include <span>
#include <string_view>

#include "engine/geometry.h"

class Node;

// What stands on a backdrop: the screen that shows it plants each piece itself, where it keeps clear of what the
// screen puts there, on a backdrop drawn without them.
struct SceneryPiece {
    std::string_view picture;        // a `prop/` picture, with its colours
    Rect drawn;                      // what it draws of its picture, from the picture's upper left corner
    double x = 0, y = 0, scale = 1;  // its foot, in the backdrop's points (y downwards); a negative scale mirrors it
};

// The pieces of a chapter's backdrop (its `bg`), those at the back first.
std::span<const SceneryPiece> sceneryOf(std::string_view backdrop);
// The pieces of the chapter's backdrop that draws the same scene as `picture`, which the art's rules tell: a battle's
// river backdrop has the river chapter's. None where no chapter's backdrop draws that scene.
std::span<const SceneryPiece> sceneryOfScene(std::string_view picture);

// The backdrop's size, in its own points.
inline constexpr double BACKDROP_WIDTH = 1400, BACKDROP_HEIGHT = 720;
// A prop's picture, and where its foot lies in it, as a share of its width and of its height from the bottom.
inline constexpr Size PROP_SIZE{300, 280};
inline constexpr double PROP_FOOT_X = 0.5, PROP_FOOT_Y = 20.0 / 280;
// What a war standard draws of its picture.
inline constexpr Rect STANDARD_DRAWN{143, 4, 105, 259};

// The box that a prop draws, its foot standing at `foot` (y upwards), at that size, mirrored or not.
Rect propBox(const Rect& drawn, Vec2 foot, double size, bool flipped);

// Plants a prop in `parent`: a node as large as what it draws, holding its picture.
Node* plantProp(Node& parent, std::string_view picture, const Rect& drawn, Vec2 foot, double size, bool flipped);
