#pragma once

#include <functional>
#include <utility>

#include "engine/draw_list.h"
#include "engine/node.h"

// A node that paints whatever the test tells it to, read afresh at each frame.
struct Canvas : Node {
    explicit Canvas(std::function<void(DrawList&)> draw) : draw(std::move(draw)) {}
    void paint(DrawList& list) const override { draw(list); }
    std::function<void(DrawList&)> draw;
};
