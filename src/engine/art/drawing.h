#pragma once

#include <memory>
#include <optional>

#include "engine/art/art.h"
#include "engine/art/recipe.h"

namespace art {

// A picture that several hold at once, so that none may change it.
using SharedPixels = std::shared_ptr<const Pixels>;

// Draws, on any thread, "file#symbol" of res/art/svg with the recipe's parameters, and its size in points as $w and $h.
//
// Beyond plain SVG: placeholders in any attribute; <use href="file#symbol"> whose other attributes are parameters;
// a symbol's own attributes are their defaults; if="0" drops an element; repeat="n" draws it n times with $i from 0;
// and a fill or stroke may be "#rrggbbaa", down(colours), across(colours) or radial(colours), a stop being "colour:40".
// With `part`, only those pixels of it.
struct PixelWindow {
    int left = 0, top = 0, columns = 0, rows = 0;
};
// Kept for the other pictures that share it, which read it and never change it.
SharedPixels sharedDrawing(std::string_view reference, Recipe parameters, float width, float height,
                           float pixelsPerPoint, std::optional<PixelWindow> part = {});

// Makes what drawings share before `sharedDrawing` runs on several threads at once.
void openSharedDrawings();
// What the drawings that several pictures share, and what drawings expand to, hold: caches with bounds of their own.
std::size_t sharedDrawingBytes();

// Whole pixels for a length in points.
int pixelCount(float points, float pixelsPerPoint);

}  // namespace art
