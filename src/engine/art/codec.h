#pragma once

#include <filesystem>
#include <string>

#include "engine/art/art.h"

// What the art system needs of the picture and font libraries. All of these throw on bad input, and may run on
// several threads at once once `openCodecs` has run on the main one.
namespace art {

void openCodecs();

Pixels loadPicture(const std::filesystem::path& file);
void savePng(const Pixels& pixels, const std::filesystem::path& file);

// At the size that the document states.
Pixels rasteriseSvg(const std::string& document);
// At the emoji font's only size, about 128 pixels.
Pixels rasteriseEmoji(const std::string& glyph);
// One line of white, heavy type.
Pixels rasteriseCaption(const std::string& line, int fontPixels);

}  // namespace art
