#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/art/art.h"
#include "engine/text.h"

// The game's type faces. Measures are shares of the type size.
namespace font {

inline constexpr double lineHeight = 1.25;
inline constexpr double baseline = 0.27;  // above the bottom of the line

double advance(char32_t character, bool bold);

struct PlacedGlyph {
    char32_t character;
    int face;  // a type face, or `emojiFace`
    Vec2 pen;  // in pixels from the image's top left, on the baseline
};
inline constexpr int emojiFace = -1;

// A line measured and its glyphs chosen; the style's size and outline are in pixels.
struct LaidLine {
    TextStyle style;
    int width = 0, height = 0;
    int margin = 0;  // pixels around the line's box, for the outline and for tall marks
    std::vector<PlacedGlyph> glyphs;
};

// Uses the faces' measures, so only on the thread that lays out text.
LaidLine layOut(std::string_view line, const TextStyle& style);

// May run on any thread, several at once.
art::Pixels rasterise(const LaidLine& line);

// The files that lines are drawn from.
std::vector<std::filesystem::path> faceFiles();

// Begins opening the library that draws the faces on a thread of its own, beside the rest of the start: the first text
// then waits only for what is left of it.
void openLibraryAside();

}  // namespace font
