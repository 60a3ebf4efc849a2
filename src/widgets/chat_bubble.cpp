/*
 * Picks the picture of a chat bubble and works out the part of it that words may fill.
 */
#include "widgets/chat_bubble.h"

#include "tables/avatars.h"

ChatBubbleLook bubbleLook(int bubbleId, bool own) {
    const auto bubble = get_target_qipao(bubbleId);
    if (!bubble || bubble->qiPaoIndex == DEFAULT_CHAT_BUBBLE) {
        return {own ? "ui_main/common_btn/chatbgself.png" : "ui_main/common_btn/chatbgothers.png", false};
    }
    return {bubble->border_img, true};
}

// A bubble of 100 by 50 gives {3, 11, 94, 36} by default, {13, 3, 84, 44} when custom, and left 3
// when that is flipped.
Rect bubbleField(Size bubble, bool isCustom, bool flipped) {
    constexpr double OUTLINE = 3, DEFAULT_TAIL = 8, SIDE_TAIL = 10;
    const double bottom = OUTLINE + (isCustom ? 0 : DEFAULT_TAIL);
    const double tailSide = isCustom ? SIDE_TAIL : 0;
    const double left = OUTLINE + (flipped ? 0 : tailSide);
    return {left, bottom, bubble.width - 2 * OUTLINE - tailSide, bubble.height - OUTLINE - bottom};
}
