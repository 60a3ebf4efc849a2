/*
 * Cuts marked-up text into runs of one colour each, and converts colours between text and bytes.
 * The two parsers differ only in their marks and in the colour given to unmarked text; they share
 * one loop that consumes the text from the left.
 */
#include "base/color_markup.h"

#include <fmt/core.h>

#include <charconv>

#include "base/strings.h"

namespace {

constexpr RgbColor UNREADABLE_COLOR{255, 0, 0};
constexpr RgbColor STORY_TEXT_COLOR{81, 47, 30};

struct Marks {
    std::string_view opening;
    char separator;
    std::string_view closing;
};

std::vector<MarkupRun> splitRuns(std::string_view text, const Marks& marks, std::optional<RgbColor> baseColor) {
    std::vector<MarkupRun> runs;
    while (true) {
        const std::size_t start = text.find(marks.opening), end = text.find(marks.closing);
        // A missing opening mark ends the loop here too: `start` is then npos, the largest value,
        // so an `end` that was found lies below it.
        if (end == text.npos || end < start) break;
        const std::string_view inner = text.substr(0, end).substr(start + marks.opening.size());
        const std::vector<std::string> pieces = splitString(inner, marks.separator);
        // A mark without its separator or with another opening inside stops the loop: the runs
        // already cut stay, and the whole rest becomes one run in the base colour.
        if (pieces.size() < 2 || inner.find(marks.opening) != inner.npos) break;

        if (start > 0) runs.push_back({std::string(text.substr(0, start)), baseColor});
        runs.push_back({pieces[1], colorToRgbType(pieces[0])});
        text.remove_prefix(end + marks.closing.size());
    }
    if (!text.empty()) runs.push_back({std::string(text), baseColor});
    return runs;
}

}  // namespace

RgbColor colorToRgbType(std::string_view text) {
    constexpr std::size_t DIGITS = 6, LONGEST_PREFIX = 2;
    if (text.size() < DIGITS || text.size() > DIGITS + LONGEST_PREFIX) return UNREADABLE_COLOR;
    const char* const end = text.data() + text.size();
    unsigned rgb = 0;
    if (std::from_chars(end - DIGITS, end, rgb, 16).ptr != end) return UNREADABLE_COLOR;
    // Each cast keeps the low eight bits: 0x512f1e gives 0x51, 0x2f and 0x1e, which is 81, 47, 30.
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

std::string colorToHex(RgbColor color) { return fmt::format("0x{:02x}{:02x}{:02x}", color.r, color.g, color.b); }

std::vector<MarkupRun> parseColorMarkup(std::string_view text) {
    return splitRuns(text, {"<color:", '>', "</color>"}, std::nullopt);
}

std::vector<MarkupRun> parseColorText(std::string_view text) {
    return splitRuns(text, {"[color:", ']', "[/color]"}, STORY_TEXT_COLOR);
}

std::string colored(std::string_view color, std::string_view text) {
    return fmt::format("<color:{}>{}</color>", color, text);
}
