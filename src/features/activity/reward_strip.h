#pragma once

#include <span>

#include "base/item_triple.h"

class Widget;

// How a row of an activity lays out its reward icons.
struct StripLook {
    double scale = 0.6;
    double slot = 82.5;  // from the middle of one icon to the next
    double height = 96;
    double edge = 5;  // before the first slot
    bool firstGlows = false;
    bool heroFrame = false;  // hero cards in the frame of colour 7
};

// One icon per reward from the left, each with its amount and its tip; the strip is as wide as its icons.
// With `slots` (from 0), each icon stands in its own, and the strip reaches to the last.
void fillRewardStrip(Widget& strip, const ItemTriples& rewards, const StripLook& look = {},
                     std::span<const int> slots = {});
