#include "ui/bubble_words.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/text.h"
#include "engine/widgets/text.h"
#include "ui/balanced_lines.h"
#include "ui/view.h"

namespace {

constexpr double MOST_WIDENING = 1.5;  // of the layout's width for the words, that a bubble widens to at most
constexpr std::string_view CLAUSE_ENDS = ",;.!?";
// Words of two syllables in the hints, besides the lessons' terms, that a reader takes in as one word: a narrower
// bubble that balances its lines would part them, as "thể / lực", where its full width keeps them whole.
constexpr std::string_view HINT_TERMS[] = {"có ích",  "duyên phận", "điểm danh", "may mắn",
                                           "năm nay", "thể lực",    "thu hoạch", "thu hồi"};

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

// What the lessons' balanced lines may still leave in a bubble's: a word alone on the last line where a name kept whole
// sends it there, as "Nhớ ghé Chợ Đen / nhé!", or the words of a clause on the line of another.
bool readsBroken(const std::vector<TextLine>& lines) {
    return leavesAWordAlone(lines) || partsAClause(lines) || breaksAName(lines);
}

struct Wrap {
    std::string words;
    double width = 0;
};

// The words with a line break after the end of the clause that parts them most evenly, where each part fits on a line
// of `most`: a saying of two halves reads best in them, "Biết địch biết ta, / trăm trận trăm thắng.".
std::optional<Wrap> partedAtAClause(std::string_view words, const TextStyle& style, double most) {
    std::optional<Wrap> best;
    for (std::size_t at = words.find(' '); at != std::string_view::npos; at = words.find(' ', at + 1)) {
        if (!endsAClause(words.substr(0, at))) continue;
        const std::string_view before = words.substr(0, at), after = words.substr(at + 1);
        const double width = std::ceil(std::max(textWidth(before, style), textWidth(after, style))) + 1;
        if (width <= most && (!best || width < best->width))
            best = Wrap{std::string(before) + "\n" + std::string(after), width};
    }
    return best;
}

// How the words wrap in `box`: balanced as a lesson's card wraps them; where that parts a hint's term, the narrowest
// width up to the box's that keeps it whole; where that still reads broken, or its lines are taller than the box, the
// narrowest up to half as wide again that keeps them whole, in as many lines or, for the box's height, fewer; where
// none does, parted after a clause, if they are plain words, and not markup: a break among its runs is its writer's.
Wrap bubbleWrap(const Text& words, Size box, bool plain) {
    const double balanced = balancedWidth(words, box.width, true);
    const std::string text = words.getString();
    const std::vector<TextStyle> styles = words.inkStyles();
    if (text.empty() || styles.empty()) return {text, balanced};
    const auto laid = [&](double at) { return layoutText(text, styles.front(), at); };
    const auto narrowest = [&](double from, double most, auto&& keeps) -> std::optional<double> {
        for (double wider = std::ceil(from); wider <= most; ++wider) {
            if (keeps(laid(wider).lines)) return wider;
        }
        return std::nullopt;
    };
    const std::size_t count = laid(balanced).lines.size();
    const auto termsWhole = [&](const std::vector<TextLine>& lines) {
        return lines.size() <= count && !readsBroken(lines) && !breaksATerm(lines, HINT_TERMS);
    };
    const double width = breaksATerm(laid(balanced).lines, HINT_TERMS)
                             ? narrowest(balanced, box.width, termsWhole).value_or(balanced)
                             : balanced;
    const TextBlock block = laid(width);
    const bool tall = block.size.height > box.height;
    if (!tall && !readsBroken(block.lines)) return {text, width};
    const std::size_t most = block.lines.size() - (tall ? 1 : 0);
    const auto whole = [&](const std::vector<TextLine>& lines) {
        return lines.size() <= most && !readsBroken(lines) && !breaksATerm(lines);
    };
    if (const auto wider = narrowest(width + 1, box.width * MOST_WIDENING, whole)) return {text, *wider};
    const std::optional<Wrap> parted =
        plain ? partedAtAClause(text, styles.front(), box.width * MOST_WIDENING) : std::nullopt;
    return parted.value_or(Wrap{text, width});
}

// Widens the frame by `extra` design points, its words in its middle: on the side away from its tail, so that what
// stands on the tail's side (the tail, the picture of its reach) stays where it is. A picture laid over the whole frame
// grows with it.
void widenFrame(Node& root, Node& words, double extra) {
    const Size was = root.getContentSize();
    const Node* tail = root.getChildByName("tail");
    const bool tailOnTheRight = tail && tail->getPositionX() > was.width / 2;
    root.setContentSize({was.width + extra, was.height});
    for (Node* held : root.children()) {
        if (held == &words) continue;
        if (held->getContentSize() == was) {
            held->setContentSize(root.getContentSize());
            held->setPositionX(held->getPositionX() + extra * held->getAnchorPoint().x);
        } else if (tailOnTheRight && held->getPositionX() > was.width / 2) {
            held->setPositionX(held->getPositionX() + extra);
        }
    }
    words.setPositionX(words.getPositionX() + extra / 2);
    if (tailOnTheRight) root.setPositionX(root.getPositionX() - extra);
}

}  // namespace

void balanceBubbleWords(View& bubble, Text& words, bool plain) {
    const Size box = words.getFittingRoom();
    const Wrap wrap = bubbleWrap(words, box, plain);
    if (plain && wrap.words != words.getString()) words.setString(wrap.words);
    words.setTextAreaSize({wrap.width, box.height});
    if (wrap.width > box.width) widenFrame(*bubble.at("root"), words, std::ceil(wrap.width - box.width));
}

void writeBubbleWords(View& bubble, std::string_view words, double font) {
    Text* text = bubble.textAt("root.node_text");
    text->setFontSize(font);
    text->setString(words);
    balanceBubbleWords(bubble, *text, text->getString() == words);
}
