#include "ui/balanced_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/letters.h"
#include "engine/text.h"
#include "engine/widgets/text.h"

bool breaksAName(const std::vector<TextLine>& lines) {
    for (std::size_t each = 0; each + 1 < lines.size(); ++each) {
        const std::string_view line = lines[each].text;
        const std::size_t blank = line.find_last_of(' ');
        if (blank == std::string_view::npos) continue;  // a word alone, as the first of the words, begins them
        const std::string_view before = line.substr(0, blank), last = line.substr(blank + 1);
        const bool beginsSentence =
            before.empty() || std::string_view(".!?:").find(before.back()) != std::string_view::npos;
        if (!beginsSentence && startsWithCapital(last) && startsWithCapital(lines[each + 1].text)) return true;
    }
    return false;
}

bool breaksATerm(const std::vector<TextLine>& lines, std::span<const std::string_view> terms) {
    for (std::size_t each = 0; each + 1 < lines.size(); ++each) {
        const std::string_view line = lines[each].text, next = lines[each + 1].text;
        for (const std::string_view term : terms) {
            const std::size_t blank = term.find(' ');
            const std::string_view first = term.substr(0, blank), second = term.substr(blank + 1);
            const bool endsWithFirst =
                line.ends_with(first) && (line.size() == first.size() || line[line.size() - first.size() - 1] == ' ');
            const auto letter = [](char c) { return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(c); };
            const bool beginsWithSecond =
                next.starts_with(second) && (next.size() == second.size() || !letter(next[second.size()]));
            if (endsWithFirst && beginsWithSecond) return true;
        }
    }
    return false;
}

namespace {

// The word ends a sentence.
bool endsASentence(std::string_view word) {
    while (word.ends_with(' ')) word.remove_suffix(1);
    return word.ends_with('.') || word.ends_with('!') || word.ends_with('?') || word.ends_with("…");
}

}  // namespace

bool strandsASentenceEnd(const std::vector<TextLine>& lines) {
    for (std::size_t each = 1; each < lines.size(); ++each) {
        const std::string_view line = lines[each].text;
        const std::size_t blank = line.find(' ');
        if (blank != std::string_view::npos && blank + 1 < line.size() && endsASentence(line.substr(0, blank)) &&
            !endsASentence(lines[each - 1].text))
            return true;
    }
    return false;
}

bool leavesAWordAlone(const std::vector<TextLine>& lines) {
    if (lines.size() < 2) return false;
    const std::string_view last = lines.back().text;
    return last.find(' ') == std::string_view::npos && !endsASentence(lines[lines.size() - 2].text);
}

// The narrowest width, up to `width`, at which the words wrap in as many lines as at `width`: lines of like length,
// the last not left holding a word alone; a single line's own width, so that no blank is left after it. Where the
// narrowest breaks a name over two lines, or, `keepsTerms`, a term of `TERMS`, or leaves a sentence's last word at the
// head of a line, the narrowest that
// keeps them whole in as many lines, if one does, up to a quarter wider than `width`: "Vào Chinh Chiến," on a line of
// its own reads better than "Vào Chinh / Chiến". Where none keeps a sentence's end with it, the narrowest in as many
// lines or fewer that does and leaves no word alone on the last line, up to half as wide again: "Trác Huyện đã yên. /
// Chương mới đang chờ!", not "Trác Huyện đã / yên. Chương / mới đang chờ!" nor "… đang / chờ!".
double balancedWidth(const Text& words, double width, bool keepsTerms) {
    constexpr double NAME_WIDENING = 1.25, SENTENCE_WIDENING = 1.5;
    const std::string text = words.getString();
    const std::vector<TextStyle> styles = words.inkStyles();
    if (text.empty() || styles.empty()) return width;
    const auto laid = [&](double at) { return layoutText(text, styles.front(), at).lines; };
    const std::size_t count = laid(width).size();
    if (count < 2) return std::min(width, std::ceil(textWidth(text, styles.front())) + 1);
    double low = 0, high = width;  // at `high` the words take `count` lines, at `low` more
    while (high - low > 1) {
        const double middle = (low + high) / 2;
        (laid(middle).size() <= count ? high : low) = middle;
    }
    const auto whole = [keepsTerms](const std::vector<TextLine>& lines) {
        return !breaksAName(lines) && !strandsASentenceEnd(lines) && !(keepsTerms && breaksATerm(lines));
    };
    const auto narrowest = [&](double most, auto&& keeps) -> std::optional<double> {
        for (double wider = std::ceil(high); wider <= most; ++wider) {
            if (keeps(laid(wider))) return wider;
        }
        return std::nullopt;
    };
    if (whole(laid(high))) return std::ceil(high);
    // A wrap that mends a sentence's end leaves no word alone on the last line in its stead.
    const bool strands = strandsASentenceEnd(laid(high));
    const auto mended = [&](const std::vector<TextLine>& lines) {
        return whole(lines) && !(strands && leavesAWordAlone(lines));
    };
    const auto asMany = [&](const std::vector<TextLine>& lines) { return lines.size() == count && mended(lines); };
    if (const auto kept = narrowest(width * NAME_WIDENING, asMany)) return *kept;
    if (strands) {
        const auto noMore = [&](const std::vector<TextLine>& lines) { return lines.size() <= count && mended(lines); };
        if (const auto kept = narrowest(width * SENTENCE_WIDENING, noMore)) return *kept;
    }
    const auto nameWhole = [&](const std::vector<TextLine>& lines) {
        return lines.size() == count && !breaksAName(lines);
    };
    return narrowest(width * NAME_WIDENING, nameWhole).value_or(std::ceil(high));
}
