#pragma once

#include <string_view>

#include "engine/geometry.h"

// Lines that float up from the middle of the screen and fade. `showItem` is in widgets/item_dialogs.h.
namespace helper::CommonTip {

// The colour is that of the text outside its colour runs.
void show(std::string_view text, Color baseColor = colors::white);
void show(std::string_view text, std::string_view baseColor);  // "#ffff00"

}  // namespace helper::CommonTip
