#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/geometry.h"

// The move, nearest to none, that takes `column` clear of every box of `content` while it stays inside `window`; none
// when there is no such place. It moves by whole `step`s up or down, and sideways as far as it has to.
std::optional<Vec2> clearMove(const Rect& column, std::span<const Rect> content, const Rect& window, double step);

// Boxes in the order that `clearMove` reads them, by their left edge: sorted once for many moves among them.
class BoxesByLeft {
public:
    explicit BoxesByLeft(std::span<const Rect> boxes);
    std::span<const Rect> boxes() const { return boxes_; }

private:
    std::vector<Rect> boxes_;
};
std::optional<Vec2> clearMove(const Rect& column, const BoxesByLeft& content, const Rect& window, double step);
