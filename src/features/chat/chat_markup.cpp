/*
 * Splits a chat text into runs of words and emoji pictures, and writes the tags that this
 * splitting reads back.
 */
#include "features/chat/chat_markup.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view EMOJI_TAG = "/emoji";

// The emoji of the two characters after a tag, if they are digits that name one.
std::optional<int> emojiAt(std::string_view rest) {
    // std::isdigit is undefined for negative values, and the bytes of accented letters can be
    // negative as plain char.
    if (rest.size() < 2 || !std::isdigit(static_cast<unsigned char>(rest[0])) ||
        !std::isdigit(static_cast<unsigned char>(rest[1])))
        return {};
    const int emoji = (rest[0] - '0') * 10 + (rest[1] - '0');
    return emoji >= 1 && emoji <= EMOJI_COUNT ? std::optional(emoji) : std::nullopt;
}

}  // namespace

std::string emojiPicture(int emoji) { return fmt::format("chat/emoji/{}.png", emoji); }

std::vector<TextRun> chatRuns(std::string_view text, std::optional<Color> color) {
    std::vector<TextRun> runs;
    std::string words;
    while (!text.empty()) {
        const std::size_t tag = text.find(EMOJI_TAG);
        words += text.substr(0, tag);
        if (tag == std::string_view::npos) break;
        text.remove_prefix(tag + EMOJI_TAG.size());
        const std::optional<int> emoji = emojiAt(text);
        if (!emoji) {
            // The tag goes back as words, and what follows is read on: "/emoji99" ends as one run.
            words += EMOJI_TAG;
            continue;
        }
        if (!words.empty()) runs.push_back({std::exchange(words, {}), color});
        runs.push_back({.picture = Picture(emojiPicture(*emoji))});
        text.remove_prefix(2);
    }
    // An empty text still gives one empty run, so the result is never empty.
    if (!words.empty() || runs.empty()) runs.push_back({words, color});
    return runs;
}

std::string withEmoji(const std::string& text, int emoji) { return fmt::format("{}/emoji{:02d}", text, emoji); }
