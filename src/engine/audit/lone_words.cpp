#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/widgets/text.h"

namespace audit {

namespace {

std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

bool endsASentence(std::string_view line) {
    return !line.empty() && std::string_view(".!?:").find(line.back()) != std::string_view::npos;
}

// The last lines of the paragraphs of the words, as `lines` wrap them, that hold one word alone under a line that
// does not end a sentence: "yên!" under "Thiên hạ còn chưa". A paragraph of one line, or a word that stands alone as
// a sentence of its own, is none.
std::vector<std::string> loneLastWords(const std::string& text, const std::vector<std::string>& lines) {
    std::vector<std::string> alone;
    std::size_t at = 0;
    int linesOfParagraph = 0;
    std::string_view before;
    for (const std::string& each : lines) {
        const std::string_view line = trimmed(each);
        if (line.empty()) continue;
        const std::size_t found = text.find(line, at);
        if (found == std::string::npos) break;  // laid out from other words than it holds now
        at = text.find_first_not_of(' ', found + line.size());
        const bool ends = at == std::string::npos || text[at] == '\n';
        ++linesOfParagraph;
        if (ends && linesOfParagraph > 1 && line.find(' ') == std::string_view::npos && !endsASentence(before))
            alone.emplace_back(line);
        if (ends) linesOfParagraph = 0;
        before = line;
        if (at == std::string::npos) break;
    }
    return alone;
}

// Bubbles, a lesson's cards and floating notices: short words that a player reads at a glance, in boxes of their own.
bool readsAtAGlance(const Seen& seen) {
    return isWithinSpeech(*seen.widget) || isWithinTip(*seen.widget) || isNotice(seen);
}

// A bubble's, a lesson card's or a floating notice's paragraph that ends on a line of one word, where its box could
// have balanced its lines: the line before would give the word company, keeping two words, in as many lines at the
// same size, as "Thiên hạ còn / chưa yên!" for "Thiên hạ còn chưa / yên!". The word alone reads as dropped.
void checkLoneLastWords(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* text = as<Text>(seen.widget);
        if (!text || seen.shown.isEmpty() || !readsAtAGlance(seen)) continue;
        const Caption& laid = text->caption();
        const std::string words = text->getString();
        const std::vector<std::string> alone = loneLastWords(words, laid.lineTexts());
        if (alone.empty()) continue;
        Caption balanced = laid;
        balanced.keepsLastWordsTogether = true;
        balanced.layOut(text->getFittingRoom());
        const std::vector<std::string> lines = balanced.lineTexts();
        if (lines.size() != laid.lineTexts().size() || balanced.fittedSize() != laid.fittedSize() ||
            balanced.overflows() || loneLastWords(words, lines).size() >= alone.size())
            continue;
        faults(
            "{} leaves \"{}\" alone on its last line, where the line before could keep it company; balance its "
            "lines (`setKeepsLastWordsTogether`, or a narrower box)",
            nameOf(*seen.widget), alone.front());
    }
}

constexpr Rule RULES[] = {
    {"word-alone", Family::Words, false, checkLoneLastWords},
};

}  // namespace

std::span<const Rule> loneWordRules() { return RULES; }

}  // namespace audit
