#pragma once

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/window.h"

// The pixels of a box of the window that change when a node behind it is hidden: none, where what lies over the box
// hides that node.
inline int pixelsShowingThrough(Node& behind, const Rect& box) {
    const art::Pixels shown = captureFrame();
    behind.setVisible(false);
    const art::Pixels bare = captureFrame();
    behind.setVisible(true);
    const Rect window = director::visibleRect();
    const double scale = shown.height / window.height;
    int differing = 0;
    for (int row = std::lround((window.top() - box.top()) * scale); row < (window.top() - box.y) * scale; ++row) {
        for (int column = std::lround(box.x * scale); column < box.right() * scale; ++column) {
            const int at = 4 * (row * shown.width + column);
            differing += !std::equal(&shown.rgba[at], &shown.rgba[at + 3], &bare.rgba[at]);
        }
    }
    return differing;
}
