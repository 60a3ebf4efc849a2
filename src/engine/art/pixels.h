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
// Empty, with room for that many bytes whose memory is mapped already: memory that the heaps gave back to the system
// would otherwise fault in a page at a time as it is first written, on one thread. A large room's pages are mapped in
// bands, on the art's threads.
PixelBytes mappedRoom(std::size_t bytes);
// A large picture is cleared, and its memory mapped, in bands on the art's threads.
Pixels blankPixels(int width, int height, Rgba color = {});
// Of that size, with bytes as its memory had them: for a maker that writes every one, as `clearBytes` does.
Pixels unclearedPixels(int width, int height);
// Zeroes bytes of an uncleared picture, mapping their pages in one call where there are many.
void clearBytes(std::span<std::uint8_t> bytes);
// A copy, made as `blankPixels` clears.
Pixels copied(const Pixels& pixels);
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
