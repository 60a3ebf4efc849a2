#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/text.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr std::string_view OPENERS = "([";
constexpr std::string_view CLOSERS = ")]";

// A line that holds nothing but brackets and the marks beside them, as a ")" or a "(" left alone.
bool isStrandedBracket(std::string_view line) {
    bool bracket = false;
    for (const char letter : line) {
        if (OPENERS.find(letter) != std::string_view::npos || CLOSERS.find(letter) != std::string_view::npos) {
            bracket = true;
        } else if (std::string_view(" .,:;!?").find(letter) == std::string_view::npos) {
            return false;
        }
    }
    return bracket;
}

// The words that a widget wraps into lines, with the width that its lines may take.
struct Wrapped {
    const Caption* caption;
    double room;
};

std::optional<Wrapped> wrappedOf(const Widget& widget) {
    if (const auto* text = as<Text>(&widget))
        return Wrapped{&text->caption(), std::max(text->getFittingRoom().width, text->getTextSize().width)};
    if (const auto* button = as<Button>(&widget)) return Wrapped{&button->caption(), button->caption().size().width};
    return std::nullopt;
}

// Where the caption's words went from one line to the next: a bracketed pair ("(Đã mua)", "[Rượu Đỗ Khangx10]") that
// a wrap broke although it fits on a line, as its text writes it; a line break that the text itself writes is its own.
class PairFinder {
public:
    PairFinder(const Wrapped& wrapped, const std::string& words) : wrapped_(wrapped), words_(words) {}

    // The first pair that a wrap broke, if any.
    std::optional<std::string> brokenPair() {
        const std::vector<std::string> lines = wrapped_.caption->lineTexts();
        for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
            follow(lines[index]);
            if (open_ == std::string::npos || endsParagraph()) continue;
            const std::size_t close = words_.find_first_of(CLOSERS, open_);
            const std::string pair = words_.substr(open_, close == std::string::npos ? close : close + 1 - open_);
            if (textWidth(pair, wrapped_.caption->font()) <= wrapped_.room + 0.5) return pair;
        }
        return std::nullopt;
    }

private:
    // Moves past a line's words in the whole text, noting the bracket that it leaves open.
    void follow(std::string_view line) {
        while (line.starts_with(' ')) line.remove_prefix(1);
        while (at_ < words_.size() && (words_[at_] == ' ' || words_[at_] == '\n')) {
            if (words_[at_] == '\n') open_ = std::string::npos;
            ++at_;
        }
        for (const char letter : line) {
            if (OPENERS.find(letter) != std::string_view::npos) open_ = at_;
            if (CLOSERS.find(letter) != std::string_view::npos) open_ = std::string::npos;
            ++at_;
        }
    }

    bool endsParagraph() const {
        const std::size_t next = words_.find_first_not_of(' ', at_);
        return next == std::string::npos || words_[next] == '\n';
    }

    const Wrapped& wrapped_;
    const std::string& words_;
    std::size_t at_ = 0;
    std::size_t open_ = std::string::npos;
};

// A wrap keeps a bracketed pair on one line where it fits there, and leaves no bracket alone on a line.
void checkBracketWraps(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (seen.shown.isEmpty()) continue;
        const std::optional<Wrapped> wrapped = wrappedOf(*seen.widget);
        if (!wrapped) continue;
        const std::vector<std::string> lines = wrapped->caption->lineTexts();
        if (lines.size() < 2) continue;
        if (std::ranges::any_of(lines, isStrandedBracket)) {
            faults("{} leaves a bracket alone on a line; keep it with its words", nameOf(*seen.widget));
            continue;
        }
        const std::string words = wrapped->caption->text();
        if (const std::optional<std::string> pair = PairFinder(*wrapped, words).brokenPair())
            faults(
                "{} breaks \"{}\" between two lines, though it fits on one; keep the brackets and their words together",
                nameOf(*seen.widget), *pair);
    }
}

constexpr Rule RULES[] = {
    {"bracket-wrap", Family::Words, false, checkBracketWraps},
};

}  // namespace

std::span<const Rule> bracketWrapRules() { return RULES; }

}  // namespace audit
