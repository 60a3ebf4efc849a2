#pragma once

#include "engine/director.h"

// The panels that a way of loading pins besides the nine edge panels.
enum class ExtraPanels {
    none,          // a screen bound to its layout
    fixHigh,       // a data-driven frame: "fix_high", scaled by the window's height alone
    scaledStrips,  // a widget set: "up_scale" and "down_scale", stretched to the window's width
};

struct Anchoring {
    bool insetOnWideWindows = false;  // keeps the side panels clear of a phone's notch
    Size window = director::visibleSize();
    ExtraPanels extra = ExtraPanels::none;
};

// The smaller of the window's two ratios to the design size.
double getPlatformScale(Size window = director::visibleSize());

// How far fitting it under the top bar shrank an edge panel below the window's scale: 1 for one that keeps no band
// under the bar.
double fitShareOf(const Node& panel);

// Pins the root's edge panels, and the extra ones of `anchoring`, to the window. False when it has none.
bool initPanelLayout(Node& root, const Anchoring& anchoring = {});

// Puts the node's own point `anchor` on the same point of the window.
void pinToWindow(Node& node, Vec2 anchor, Size window = director::visibleSize());

// An empty node of the design size that stays pinned to the window, for screens that are built in code.
Node* makeEdgeNode(Vec2 anchor);
inline Node* getCenterNode() { return makeEdgeNode({0.5, 0.5}); }
