/*
 * Edits one line of UTF-8 text at caret_, a byte offset into text_ that has to stand at the start
 * of a character or at the end of the text. handleText inserts what passes its filters, and
 * handleKey moves the caret or erases; both report a change of text_ through tell, while setText
 * makes its change silently. paint shifts the text to keep the caret in view.
 */
#include "engine/widgets/edit_box.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/draw_list.h"

namespace {

constexpr double margin = 12;
constexpr double caretWidth = 2;
constexpr int placeholderOpacity = 130;

int characterCount(std::string_view text) {
    int count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) nextCodePoint(text, offset);
    return count;
}

bool isContinuation(char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

EditBox::EditBox(Size size, std::string_view style) : Panel(size.isEmpty() ? theme().panel(style).size : size) {
    setStyle(style);
    setAnchorPoint(0.5, 0.5);
    setTouchEnabled(true);
}

void EditBox::setText(std::string_view text) {
    text_ = text;
    caret_ = text_.size();
}

std::optional<std::string> EditBox::shownText() const { return text_.empty() ? placeholder_ : displayed(text_); }

std::string EditBox::displayed(std::string_view text) const {
    // One asterisk for each character, not each byte, so that a masked "é" is as long as a masked
    // "e".
    return password_ ? std::string(characterCount(text), '*') : std::string(text);
}

void EditBox::onTapped() {
    caret_ = text_.size();
    input::setFocus(this);
}

void EditBox::onFocusChanged(bool focused) { tell(focused ? EditEvent::Began : EditEvent::Ended); }

void EditBox::handleText(std::string_view utf8) {
    const std::size_t before = text_.size();
    for (std::size_t offset = 0; offset < utf8.size();) {
        char32_t character = nextCodePoint(utf8, offset);
        if (character < ' ' || (digitsOnly_ && (character < '0' || character > '9'))) continue;
        // The limit counts characters already there, those from setText too: with a limit of 5 and
        // 3 present, typing 4 more keeps the first two.
        if (maxLength_ > 0 && characterCount(text_) >= maxLength_) break;
        const bool wordStart = caret_ == 0 || text_[caret_ - 1] == ' ';
        if (capitalizesWords_ && wordStart && character >= 'a' && character <= 'z') character -= 'a' - 'A';
        const std::string bytes = toUtf8(character);
        text_.insert(caret_, bytes);
        caret_ += bytes.size();
    }
    // Text only grows here, so its size tells whether anything got in; a batch of characters gives
    // one Changed.
    if (text_.size() != before) tell(EditEvent::Changed);
}

bool EditBox::handleKey(Key key) {
    if (!isEditing()) return false;
    switch (key) {
        case Key::Backspace: erase(beforeCaret(), caret_); break;
        case Key::Delete: erase(caret_, afterCaret()); break;
        case Key::Left: caret_ = beforeCaret(); break;
        case Key::Right: caret_ = afterCaret(); break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = text_.size(); break;
        default: input::setFocus(nullptr);
    }
    if (key == Key::Enter) tell(EditEvent::Return);
    return true;
}

// Goes back at least one byte, then on over continuation bytes: after a two-byte "é" at the start,
// 2 becomes 1, then 0. At 0 it stays.
std::size_t EditBox::beforeCaret() const {
    std::size_t offset = caret_;
    while (offset > 0 && isContinuation(text_[--offset])) continue;
    return offset;
}

std::size_t EditBox::afterCaret() const {
    std::size_t offset = caret_;
    if (offset < text_.size()) nextCodePoint(text_, offset);
    return offset;
}

void EditBox::erase(std::size_t from, std::size_t to) {
    if (from == to) return;
    text_.erase(from, to - from);
    // Set before the listener is told, which may read or replace the text.
    caret_ = from;
    tell(EditEvent::Changed);
}

void EditBox::tell(EditEvent event) {
    if (!isReleased()) listener_(event);
}

void EditBox::paint(DrawList& list) const {
    Panel::paint(list);
    const Color ink = fontColor_.value_or(theme().color(backdrop() == Backdrop::Light ? "ink" : "cream"));
    const TextStyle style{.size = fontSize_, .color = ink};
    const auto [width, height] = getContentSize();
    const double caret = isEditing() ? textWidth(displayed(text_.substr(0, caret_)), style) : 0;
    // Once the caret would pass the right margin, the text moves left by the excess: in a box 200
    // wide with the caret at 190, that is 16, so the caret ends at 188.
    const Vec2 origin(margin - std::max(0.0, caret + caretWidth + 2 * margin - width),
                      (height - lineHeight(style)) / 2);
    list.clipTo({margin, 0, width - 2 * margin, height});
    if (isEditing() && std::fmod(director::elapsed(), 1) < 0.6) {
        list.fill({origin.x + caret, origin.y, caretWidth, lineHeight(style)}, ink);
    }
    // Set after the caret is drawn, so that only the placeholder is faded.
    if (text_.empty()) list.pen.tint = list.pen.tint * colors::white.withAlpha(placeholderOpacity);
    list.text(*shownText(), style, origin);
}

Node* EditBox::cloneAlone() const { return make<EditBox>(*this); }
