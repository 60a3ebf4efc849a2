#pragma once

#include "engine/director.h"

struct Anchoring {
    bool insetOnWideWindows = false;  // keeps the side panels clear of a phone's notch
    Size window = director::visibleSize();
};

// The smaller of the window's two ratios to the design size.
double getPlatformScale(Size window = director::visibleSize());

// Pins the root's edge panels, and "up_scale", "down_scale" and "fix_high", to the window. False when it has none.
bool initPanelLayout(Node& root, const Anchoring& anchoring = {});

// Puts the node's own point `anchor` on the same point of the window.
void pinToWindow(Node& node, Vec2 anchor, Size window = director::visibleSize());

// An empty node of the design size that stays pinned to the window, for screens that are built in code.
Node* makeEdgeNode(Vec2 anchor);
inline Node* getCenterNode() { return makeEdgeNode({0.5, 0.5}); }
