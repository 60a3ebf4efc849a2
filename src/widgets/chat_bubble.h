#pragma once

#include <string>

#include "engine/geometry.h"

// The bubble that a line of the player's is drawn in: the default one, or the chosen one of the bubble table.
struct ChatBubbleLook {
    std::string image;
    bool isCustom = false;
};
ChatBubbleLook bubbleLook(int bubbleId, bool own);

// Where a bubble's words may stand, in its points: inside its outline and clear of its tail. The default bubble's tail
// hangs from its foot; a chosen one's leans out of its side, its left, or its right when it is drawn flipped, so that
// all its height holds words.
Rect bubbleField(Size bubble, bool isCustom, bool flipped);
