/*
 * Lays out one button per emoji in a grid filled row by row from the top left; each button reports
 * its own number through the owner's callback.
 */
#include "features/chat/emoji_list.h"

#include "engine/widgets/button.h"
#include "features/chat/chat_markup.h"

namespace {

constexpr int COLUMNS = 7;
constexpr double CELL = 36 * 1.38, PICTURE = 23 * 1.38;

}  // namespace

ChatEmojiList::ChatEmojiList(std::function<void(int emoji)> onPick) {
    const int rows = (EMOJI_COUNT + COLUMNS - 1) / COLUMNS;
    setContentSize(COLUMNS * CELL, rows * CELL);
    for (int emoji = 1; emoji <= EMOJI_COUNT; ++emoji) {
        const int slot = emoji - 1;
        auto* cell = add<Button>();
        cell->setImages(emojiPicture(emoji));
        cell->setContentSize(PICTURE, PICTURE);
        cell->setName("emoji_" + std::to_string(emoji));
        // Rows count down from the top: emoji 9 is slot 8, so it centres 1.5 cells across and 2.5
        // up.
        cell->setPosition((slot % COLUMNS + 0.5) * CELL, (rows - slot / COLUMNS - 0.5) * CELL);
        cell->setCallback([onPick, emoji] { onPick(emoji); }, feedback::click);
    }
}
