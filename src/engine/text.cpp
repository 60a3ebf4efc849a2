/*
 * Measures text, breaks it into lines and converts between UTF-8 and code points. layoutText cuts
 * the text at newlines and hands each piece to addParagraph, which asks fittingPrefix how much of
 * the remainder a line can take until none is left. Measuring and breaking both read characters
 * through nextCodePoint, so they agree on where each one ends.
 */
#include "engine/text.h"

#include <algorithm>
#include <bit>

#include "engine/font.h"

namespace {

constexpr char32_t replacementMark = 0xFFFD;
constexpr double slack = 0.01;  // a text fits a box of its own measured width

// Ideographs and emoji are written without spaces, so a line may end after any of them.
bool endsWord(char32_t character) { return character == ' ' || (character >= 0x2E80 && character != replacementMark); }

// Where a bracketed group that starts at `open` ends, just past its closing bracket, when it fits in the width; else
// `open`, where nothing is kept together.
std::size_t keptGroupEnd(std::string_view line, std::size_t open, const TextStyle& style, double width) {
    const char closer = line[open] == '(' ? ')' : ']';
    const std::size_t close = line.find(closer, open + 1);
    if (close == std::string_view::npos) return open;
    return textWidth(line.substr(open, close + 1 - open), style) <= width + slack ? close + 1 : open;
}

// For a line of spaces alone the search gives npos, and npos + 1 wraps to 0, so the result is
// empty.
std::string_view withoutTrailingSpaces(std::string_view line) { return line.substr(0, line.find_last_not_of(' ') + 1); }

void addLine(TextBlock& block, std::string_view line, const TextStyle& style) {
    block.lines.push_back({std::string(line), textWidth(line, style)});
    block.size = {std::max(block.size.width, block.lines.back().width), block.size.height + lineHeight(style)};
}

void addParagraph(TextBlock& block, std::string_view rest, const TextStyle& style, double maxWidth) {
    while (maxWidth > 0) {
        std::size_t length = fittingPrefix(rest, style, maxWidth, false);
        if (length == 0) length = fittingPrefix(rest, style, maxWidth, true);
        // Where not even one character fits, one is taken all the same, or the loop would never
        // advance.
        if (length == 0 && !rest.empty()) nextCodePoint(rest, length);
        if (length == rest.size()) {
            // The remainder may have fitted only because fittingPrefix forgives trailing spaces;
            // kept, they would widen the block past maxWidth.
            if (textWidth(rest, style) > maxWidth + slack) rest = withoutTrailingSpaces(rest);
            break;
        }
        addLine(block, withoutTrailingSpaces(rest.substr(0, length)), style);
        rest.remove_prefix(length);
    }
    addLine(block, rest, style);
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& offset) {
    // The offset passes the following bytes only once all checks hold, so a bad sequence costs one
    // byte. It must start below the text's size.
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    // The leading ones give the sequence's length: 0xE2 has three, so two bytes follow. A stray
    // continuation byte has one, giving 0, and is refused.
    const int following = std::countl_one(lead) - 1;
    if (following < 1 || following > 3 || offset + following > text.size()) return replacementMark;
    char32_t value = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if ((text[offset + i] & 0xC0) != 0x80) return replacementMark;
        value = value << 6 | (text[offset + i] & 0x3F);
    }
    // The least value that needs each length: 0xC0 0x80 decodes to 0, below 0x80, and is refused.
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[following] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return replacementMark;
    offset += following;
    return value;
}

std::string toUtf8(char32_t codePoint) {
    if (codePoint < 0x80) return std::string(1, static_cast<char>(codePoint));
    const int following = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // For U+20AC two bytes follow: 0xFF80 >> 2 ends in 0xE0, which with the top bits 0x2 makes
    // 0xE2; then come 0x82 and 0xAC.
    std::string bytes(1, static_cast<char>(0xFF80 >> following | codePoint >> 6 * following));
    for (int i = following - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
    return bytes;
}

double lineHeight(const TextStyle& style) { return style.size * font::lineHeight; }

double textWidth(std::string_view line, const TextStyle& style) {
    double width = 0;
    for (std::size_t offset = 0; offset < line.size();) width += font::advance(nextCodePoint(line, offset), style.bold);
    return width * style.size;
}

// Spaces after the last word that fits go with it, whatever their width.
std::size_t fittingPrefix(std::string_view line, const TextStyle& style, double width, bool splitWords,
                          double lineWidth) {
    std::size_t fitting = 0, keptUntil = 0;
    double used = 0;
    for (std::size_t offset = 0; offset < line.size();) {
        const std::size_t at = offset;
        const char32_t character = nextCodePoint(line, offset);
        if (!splitWords && at >= keptUntil && (character == '(' || character == '['))
            keptUntil = keptGroupEnd(line, at, style, lineWidth > 0 ? lineWidth : width);
        used += font::advance(character, style.bold) * style.size;
        if (used > width + slack && character != ' ') return fitting;
        // No break is allowed up to keptUntil: in "a (b c) d" a kept group ends at byte 7, so the
        // space after b is passed over and the line can break before the bracket.
        if (splitWords || (endsWord(character) && offset > keptUntil)) fitting = offset;
    }
    return line.size();
}

TextBlock layoutText(std::string_view text, const TextStyle& style, double maxWidth) {
    TextBlock block;
    // With <= an empty text still gets one line, and a final newline is followed by an empty one.
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        addParagraph(block, text.substr(begin, end - begin), style, maxWidth);
        begin = end + 1;
    }
    return block;
}
