#pragma once

#include <array>
#include <string>

#include "engine/art/art.h"

// The few image operations that recipes are made of.
namespace art {

using Rgba = std::array<std::uint8_t, 4>;

// "#rgb", "#rrggbb" or "#rrggbbaa"; throws on anything else.
Rgba parseColor(std::string_view text);
// Towards white for a positive share, towards black for a negative one.
Rgba lightened(Rgba color, float share);
std::string colorText(Rgba color);

// Neither side may pass this many pixels.
inline constexpr int LARGEST_PICTURE_SIDE = 8192;
Pixels blankPixels(int width, int height, Rgba color = {});
Pixels resized(const Pixels& source, int width, int height);
Pixels mirrored(const Pixels& source);
// About the centre, clockwise, within the same bounds.
Pixels rotated(const Pixels& source, float degrees);
// Without its transparent margins.
Pixels trimmed(const Pixels& source);
// Fills the hairlines, at most two pixels wide, that a font leaves where the strokes of a letter meet.
void closeSeams(Pixels& pixels);
// Larger by `radius` pixels on each side.
Pixels outlined(const Pixels& source, int radius, Rgba color);

// Multiplies by a colour that runs from the first row to the last.
void tint(Pixels& pixels, Rgba top, Rgba bottom);
// Keeps the shading and replaces the hue.
void dye(Pixels& pixels, Rgba color);

enum class Overlay { Everywhere, OnlyOnPainted };
void paste(Pixels& target, const Pixels& source, int left, int top, Overlay overlay = Overlay::Everywhere);

}  // namespace art
