#pragma once

#include "engine/layout/arrangement.h"
#include "engine/layout/layout_element.h"

// The attributes that hold lengths, places and colours, as docs/layouts.md tells them.

// "200,40", "100%-60,auto" or, for a square, "80". `auto` gives 0.
std::optional<Size> readSize(Attributes& attributes, std::string_view name, Size room);
// "3,4", or "3" for both.
std::optional<Vec2> readPair(Attributes& attributes, std::string_view name);
// `at` with `anchor`.
std::optional<Spot> readSpot(Attributes& attributes);
std::optional<Vec2> readAnchor(Attributes& attributes);
std::optional<Color> readColor(Attributes& attributes, std::string_view name);
// The literal text of one attribute, or the text of the key in the other.
std::optional<std::string> readText(Attributes& attributes, std::string_view literal = "text",
                                    std::string_view key = "key");
