#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"

// A direct child of a screen with this name is pinned to that point of the window.
struct EdgePanel {
    std::string_view name;
    Vec2 anchor;
};

// In the order in which a widget's name is searched in them.
inline constexpr std::array<EdgePanel, 9> edgePanels{{{"center", {0.5, 0.5}},
                                                      {"up", {0.5, 1}},
                                                      {"down", {0.5, 0}},
                                                      {"left", {0, 0.5}},
                                                      {"right", {1, 0.5}},
                                                      {"left_down", {0, 0}},
                                                      {"right_down", {1, 0}},
                                                      {"left_up", {0, 1}},
                                                      {"right_up", {1, 1}}}};

// How far the side panels of a screen that keeps clear of a phone's notch stand in from the window's left and right
// edges: on a window at least twice as wide as it is high, a thirtieth or so of its width.
inline double notchInset(Size window) {
    constexpr double wideRatio = 2;
    constexpr double wideInset = 0.03;  // of the window's width
    return window.width >= wideRatio * window.height ? wideInset * window.width : 0;
}
