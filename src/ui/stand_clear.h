#pragma once

#include <vector>

#include "engine/node.h"

// A panel laid over a screen, as a prompt over the campaign's map, that stands where it hides none of what the screen
// shows under it: at the place nearest its own, within the window.

// Design points kept between the panel and what it stands clear of, and between the places that it tries.
inline constexpr double standClearRoom = 6, standClearStep = 8;

// In world coordinates, `panel`'s box at `scale` times its parent's, as it stands.
Rect boxAtScale(const Node& panel, double scale);

// Moves `panel`, drawn at `scale`, by the shortest way to a place within the window where it, `standClearRoom` about
// it, covers none of `kept` (world boxes). Answers whether it stands clear; where no place is, it stays.
bool standClearOf(Node& panel, const std::vector<Rect>& kept, double scale = 1);

// Moves `panel`, drawn at `scale`, by the shortest way to a place within the window where it covers each of `kept`
// whole or stands clear of it, half over none, as a prompt over the city's icon rows. Answers whether it found one;
// where no place is, it stays.
bool standCuttingNone(Node& panel, const std::vector<Rect>& kept, double scale = 1);
