#pragma once

#include <optional>
#include <span>

#include "engine/geometry.h"

// The move, nearest to none, that takes `column` clear of every box of `content` while it stays inside `window`; none
// when there is no such place. It moves by whole `step`s up or down, and sideways as far as it has to.
std::optional<Vec2> clearMove(const Rect& column, std::span<const Rect> content, const Rect& window, double step);
