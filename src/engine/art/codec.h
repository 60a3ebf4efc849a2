#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/art/art.h"

// What the art system needs of the picture and font libraries. All of these throw on bad input, and may run on
// several threads at once once `openCodecs` has run on the main one.
namespace art {

void openCodecs();

Pixels loadPicture(const std::filesystem::path& file);
void savePng(const Pixels& pixels, const std::filesystem::path& file);

// At the size that the document states.
Pixels rasteriseSvg(const std::string& document);

// A document read once, whose bands of rows may then be rasterised on several threads at once.
class SvgDrawing {
public:
    explicit SvgDrawing(const std::string& document);
    int width() const { return width_; }
    int height() const { return height_; }
    // A part of the whole, from its pixel (left, top); each shape is drawn only where its ink may fall.
    Pixels rasterise(int left, int top, int columns, int rows) const;
    // The same into clear rows of `columns` pixels that the caller holds, as a band of a larger picture.
    void rasteriseInto(int left, int top, int columns, std::span<std::uint8_t> rgba) const;

private:
    struct Parsed;
    std::shared_ptr<const Parsed> parsed_;
    int width_ = 0, height_ = 0;
};
// At the emoji font's only size, about 128 pixels.
Pixels rasteriseEmoji(const std::string& glyph);
// One line of white, heavy type.
Pixels rasteriseCaption(const std::string& line, int fontPixels);
// The font files that the two above draw with.
std::vector<std::filesystem::path> pictureFontFiles();

}  // namespace art
