#pragma once

#include "engine/widgets/caption.h"

inline constexpr int EMOJI_COUNT = 28;

// "chat/emoji/7.png" for emoji 7.
std::string emojiPicture(int emoji);

// A chat text as runs of words and emoji: "/emoji07" is emoji 7; any other "/emoji" stays as it is written.
std::vector<TextRun> chatRuns(std::string_view text, std::optional<Color> color = {});

// What the emoji picker adds to a text.
std::string withEmoji(const std::string& text, int emoji);
