#include "ui/bubble_words.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/strings.h"
#include "engine/text.h"
#include "engine/widgets/text.h"
#include "ui/balanced_lines.h"
#include "ui/view.h"

namespace {

constexpr std::string_view CLAUSE_ENDS = ",;.!?";
// Words of two syllables in the hints, besides the lessons' terms, that a reader takes in as one word: a bubble that
// balances its lines could part them, as "thể / lực", where another wrap keeps them whole.
constexpr std::string_view HINT_TERMS[] = {"bằng hữu", "bí ẩn",     "có ích",  "duyên phận", "đồ dùng",   "điểm danh",
                                           "hảo hữu",  "kỳ vật",    "may mắn", "môi trường", "năm nay",   "thăm dò",
                                           "thể lực",  "thu hoạch", "thu hồi", "tinh anh",   "tính năng", "kiến trúc"};

// The word ends a clause or a sentence.
bool endsAClause(std::string_view word) {
    while (word.ends_with(' ')) word.remove_suffix(1);
    return !word.empty() && CLAUSE_ENDS.find(word.back()) != std::string_view::npos;
}

// A clause ends inside a line that the clause began on the line before, or whose last words begin a clause that runs
// on to the next, as "Biết địch biết / ta, trăm trận" or "Biết địch biết ta, trăm / trận": its end reads with the words
// of the other clause.
bool partsAClause(const std::vector<TextLine>& lines) {
    for (std::size_t each = 0; each < lines.size(); ++each) {
        const std::string_view line = lines[each].text;
        const bool goesOn = each > 0 && !endsAClause(lines[each - 1].text);
        const bool runsOn = each + 1 < lines.size() && !endsAClause(line);
        if (!goesOn && !runsOn) continue;
        for (std::size_t at = line.find(' '); at != std::string_view::npos; at = line.find(' ', at + 1)) {
            if (endsAClause(line.substr(0, at))) return true;
        }
    }
    return false;
}

// How a wrap of the words reads, its worst fault first: the words shrunk below their size to fit the box, a name
// broken over two lines, a word left alone on the last line, a term parted, a clause parted or a sentence's end
// stranded at the head of a line, other lines of one word; then, of two that read as well, the one in fewer lines.
struct Reading {
    double shrunk = 0;  // points below the words' size, and more for words that overflow the box even so
    bool name = false, alone = false, term = false, clause = false;
    std::size_t singles = 0;
    std::size_t lines = 0;
    auto operator<=>(const Reading&) const = default;
};

bool isOneWord(const TextLine& line) {
    const std::size_t first = line.text.find_first_not_of(' ');
    return first != std::string::npos && line.text.find(' ', first) >= line.text.find_last_not_of(' ');
}

Reading readingOf(const Caption& laid, double size) {
    std::vector<TextLine> lines;
    for (std::string& text : laid.lineTexts()) lines.push_back({std::move(text)});
    return {
        .shrunk = size - laid.fittedSize() + (laid.overflows() ? size : 0),
        .name = breaksAName(lines),
        .alone = leavesAWordAlone(lines),
        .term = breaksATerm(lines) || breaksATerm(lines, HINT_TERMS),
        .clause = partsAClause(lines) || strandsASentenceEnd(lines),
        .singles = lines.size() < 2 ? 0 : static_cast<std::size_t>(std::ranges::count_if(lines, isOneWord)),
        .lines = lines.size(),
    };
}

struct Wrap {
    std::string words;
    double width = 0;
    Reading reading;
    double ragged = 0;  // the room left beside its lines, squared: the less, the more alike they are

    auto rank() const { return std::tie(reading, width, ragged); }
};

double raggedness(const std::vector<double>& widths, double width) {
    double ragged = 0;
    for (const double line : widths) ragged += (width - line) * (width - line);
    return ragged;
}

// Every way to lay plain words in `most` lines or fewer, each line ended after any of their words: "Nhớ ghé / Chợ Đen
// nhé!", which a wrap that fills each line before the next would not give. None for words of many or of lines already.
std::vector<std::string> waysToBreak(const std::string& text, std::size_t most) {
    constexpr std::size_t MOST_WORDS = 16;
    if (text.find('\n') != std::string::npos) return {};
    std::vector<std::string> words = splitString(text, ' ');
    std::erase(words, "");
    if (words.empty() || words.size() > MOST_WORDS) return {};
    std::vector<std::string> ways;
    for (unsigned breaks = 0; breaks < 1U << (words.size() - 1); ++breaks) {
        if (static_cast<std::size_t>(std::popcount(breaks)) >= most) continue;
        std::string way(words.front());
        for (std::size_t each = 1; each < words.size(); ++each) {
            way += breaks >> (each - 1) & 1U ? '\n' : ' ';
            way += words[each];
        }
        ways.push_back(std::move(way));
    }
    return ways;
}

// How the words wrap in `box`, at their size where it holds them: the way that reads best, and of two that read as
// well, the narrower, whose lines are the more alike. Plain words may end a line after any word; markup, whose breaks
// among its runs are its writer's, wraps at each width within the box, down to the narrowest that a hint could want.
// Where the box leaves no wrap whole, as a word alone that only a broken name would keep company, the words take the
// one with the fewest and least faults.
Wrap bubbleWrap(const Text& words, Size box, bool plain) {
    constexpr std::size_t MOST_LINES = 4;
    constexpr double NARROWEST_SHARE = 0.4;  // of the box's width
    const Caption& laid = words.caption();
    const std::string text = laid.text();
    Caption trial = laid;
    std::optional<Wrap> best;
    const auto keepBetter = [&](const std::string& way, double width) {
        Wrap wrap{way, width, readingOf(trial, words.getFontSize()), raggedness(trial.lineWidths(), width)};
        if (!best || wrap.rank() < best->rank()) best = std::move(wrap);
    };
    const std::vector<std::string> ways =
        plain && laid.runs.size() == 1 ? waysToBreak(text, MOST_LINES) : std::vector<std::string>{};
    for (const std::string& way : ways) {
        trial.runs.front().text = way;
        trial.layOut(box);
        const std::vector<double> widths = trial.lineWidths();
        if (widths.size() != static_cast<std::size_t>(std::ranges::count(way, '\n')) + 1) continue;
        keepBetter(way, std::min(box.width, std::ceil(std::ranges::max(widths)) + 1));
    }
    if (ways.empty()) {
        for (double width = std::ceil(box.width * NARROWEST_SHARE); width <= box.width; ++width) {
            trial.layOut({width, box.height});
            keepBetter(text, width);
        }
    }
    return best.value_or(Wrap{text, box.width});
}

}  // namespace

void balanceBubbleWords(Text& words, Size box, bool plain) {
    if (words.getString().empty() || box.width <= 0) return;
    const Wrap wrap = bubbleWrap(words, box, plain);
    if (plain && wrap.words != words.getString()) words.setString(wrap.words);
    words.setTextAreaSize({wrap.width, box.height});
}

void writeBubbleWords(View& bubble, std::string_view words, double font) {
    Text* text = bubble.textAt("root.node_text");
    text->setFontSize(font);
    text->setString(words);
    balanceBubbleWords(*text, text->getFittingRoom(), text->getString() == words);
}
