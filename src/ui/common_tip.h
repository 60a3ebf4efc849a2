#pragma once

#include <string_view>

#include "engine/geometry.h"

class Node;

// Lines that float up from the middle of the screen and fade. `showItem` is in widgets/item_dialogs.h.
namespace helper::CommonTip {

// The colour is that of the text outside its colour runs.
void show(std::string_view text, Color baseColor = colors::white);
void show(std::string_view text, std::string_view baseColor);  // "#ffff00"

// Keeps the lines clear of `node` from now on, shown or not, for as long as it lives: a part of a screen that shows in
// a moment, so that lines shown before it need not jump aside when it does. With `whileShown`, only while it shows.
void keepRoomFor(const Node& node, bool whileShown = false);

// Ends the lines shown and those waiting: for a screen that hides the one that they told of.
void endAll();

}  // namespace helper::CommonTip
