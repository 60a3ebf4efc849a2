#pragma once

#include "engine/widgets/widget.h"

// The 28 emoji, seven to a row; a tap hands the emoji's number, from 1, to the owner.
class ChatEmojiList : public Widget {
public:
    explicit ChatEmojiList(std::function<void(int emoji)> onPick);

    std::string_view kind() const override { return "ChatEmojiList"; }
};
