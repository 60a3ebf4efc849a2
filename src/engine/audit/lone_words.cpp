#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/letters.h"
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

// The lines that hold one word, but for a word that stands as a sentence of its own: "Xuất" over "chinh ngay!", "yên!"
// under "Thiên hạ còn chưa". Words on one line hold none.
std::size_t linesOfOneWord(const std::vector<std::string>& lines) {
    std::size_t found = 0;
    std::string_view before = ".";
    for (const std::string& each : lines) {
        const std::string_view line = trimmed(each);
        if (line.empty()) continue;
        const bool ownSentence = endsASentence(line) && endsASentence(before);
        if (lines.size() > 1 && line.find(' ') == std::string_view::npos && !ownSentence) ++found;
        before = line;
    }
    return found;
}

// The lines that end inside a name: on a capital word that does not begin a sentence, the next line beginning with
// another, as "Gặp Trương / Giác ngay!".
std::size_t namesBroken(const std::vector<std::string>& lines) {
    std::size_t found = 0;
    for (std::size_t each = 0; each + 1 < lines.size(); ++each) {
        const std::string_view line = trimmed(lines[each]);
        const std::size_t blank = line.find_last_of(' ');
        if (blank == std::string_view::npos) continue;
        const bool beginsSentence = endsASentence(trimmed(line.substr(0, blank)));
        if (!beginsSentence && startsWithCapital(line.substr(blank + 1)) && startsWithCapital(trimmed(lines[each + 1])))
            ++found;
    }
    return found;
}

// The words laid out in `room` as `laid` lays them, with a line break in place of the blank at `at` of their text.
Caption brokenAt(const Caption& laid, std::size_t at, Size room) {
    Caption broken = laid;
    for (TextRun& run : broken.runs) {
        if (at < run.text.size()) {
            run.text[at] = '\n';
            break;
        }
        at -= run.text.size();
    }
    broken.layOut(room);
    return broken;
}

// Some wrap of the words in their box, at the size they were laid out at, leaves fewer lines of one word than `laid`,
// and parts no more names: a line break at one of their blanks, the words after it wrapping as they come, as "Thiên hạ
// còn / chưa yên!" for "Thiên hạ còn chưa / yên!", or "Gặp / Trương Giác ngay!" (which leaves "Gặp" alone) for "Gặp
// Trương Giác / ngay!".
bool aWrapGivesCompany(const Caption& laid, Size room) {
    const std::vector<std::string> lines = laid.lineTexts();
    const std::size_t alone = linesOfOneWord(lines), names = namesBroken(lines);
    const std::string text = laid.text();
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const Caption broken = brokenAt(laid, at, room);
        if (broken.overflows() || broken.fittedSize() != laid.fittedSize()) continue;
        const std::vector<std::string> wrapped = broken.lineTexts();
        if (linesOfOneWord(wrapped) < alone && namesBroken(wrapped) <= names) return true;
    }
    return false;
}

// A bubble's, a lesson card's or a floating notice's paragraph that ends on a line of one word, where some wrap in its
// box would give the word company, at the same size and with no name parted that its lines keep whole: "Thiên hạ còn /
// chưa yên!" for "Thiên hạ còn chưa / yên!". The word alone reads as dropped. Where the box leaves none, as for "Gặp
// Trương Giác / ngay!", whose other wraps part the name or leave "Gặp" alone, the word stays.
void checkLoneLastWords(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* text = as<Text>(seen.widget);
        if (!text || seen.shown.isEmpty() || !readsAtAGlance(seen)) continue;
        const Caption& laid = text->caption();
        const std::vector<std::string> alone = loneLastWords(laid.text(), laid.lineTexts());
        if (alone.empty() || !aWrapGivesCompany(laid, text->getFittingRoom())) continue;
        faults(
            "{} leaves \"{}\" alone on its last line, where a wrap in its box would keep it company; balance its "
            "lines (`setKeepsLastWordsTogether`, a narrower box, or a break of its own)",
            nameOf(*seen.widget), alone.front());
    }
}

constexpr Rule RULES[] = {
    {"word-alone", Family::Words, false, checkLoneLastWords},
};

}  // namespace

std::span<const Rule> loneWordRules() { return RULES; }

}  // namespace audit
