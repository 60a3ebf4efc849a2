#pragma once

#include <optional>

#include "engine/geometry.h"

class Node;
class Widget;

// Design points: the width at which a tip's words wrap, as the script draws it.
inline constexpr double TIP_WORDS_WIDTH = 265;

// Moves a step's tip to the nearest place where it covers no control and no title of the screens that the player sees
// under the frame: from the topmost screen with a cover up, or from the pointed widget's screen if that lies lower,
// save what lies on that widget, which stays in view with `pointedRoom` (in world coordinates, the room that it moves
// in). Where no place is clear of both, it takes the nearest clear of titles. The hero that the screen shows large (a
// card, the ground that a figure walks on) stays in view as well while some place allows it. Where the tip as the
// script draws it finds no place, a narrower one, whose words wrap in more lines, may. The tip stays where the script
// put it when that place is clear, or when no place is.
void keepTipClear(Node& tip, const Node& frame, const Widget* pointed = nullptr, std::optional<Rect> pointedRoom = {});

// The tip drawn with its words `wordsWidth` wide, as narrower than the script's as the banner under them; the banner
// grows to hold them.
void layOutTip(Node& tip, double wordsWidth);
