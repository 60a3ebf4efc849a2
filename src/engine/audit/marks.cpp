#include <algorithm>

#include "engine/audit/rules.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"

namespace audit {

namespace {

// A picture stacked over its cell that writes words, as a "fallen" seal over a hero's portrait or a tag on an item.
bool isStackedMark(const Seen& seen) {
    return seen.stack && seen.picturedWords && !seen.text && !seen.shown.isEmpty() && as<ImageView>(seen.widget) &&
           !as<Button>(seen.widget) && !isBadge(*seen.widget);
}

// Words of the mark's screen, drawn before it, that are not its own: a name, a count, a caption.
bool mayLieUnder(const Seen& words, const Seen& mark) {
    return words.text && !words.stack && isJudged(words) && !words.shown.isEmpty() && !isNotice(words) &&
           !isWithinTip(*words.widget) && !words.widget->isWithin(mark.widget) &&
           bandOf(*words.widget) == bandOf(*mark.widget);
}

// Words laid on an icon that the mark lies on, as an item's count, are the marked picture's own: the stamp over a sold
// item's icon marks them with it.
bool onMarkedIcon(std::span<const Seen> seen, const Seen& words, const Seen& mark) {
    return std::ranges::any_of(seen, [&](const Seen& icon) {
        return isIcon(icon) && icon.shown.intersects(mark.shown) && icon.shown.inset(-tolerance).contains(words.shown);
    });
}

// A mark stacked on a cell tells of the picture it lies on, and leaves the words beside it to be read: a seal laid on
// a hero's name reads as a part of the name. A stacked picture is none that `hidden-words` judges.
void checkMarksOverWords(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& mark = seen[index];
        if (!isStackedMark(mark)) continue;
        const std::span<const Seen> before = std::span(seen).first(index);
        for (std::size_t at = 0; at < index; ++at) {
            const Seen& words = seen[at];
            if (!mayLieUnder(words, mark) || isInDrawerOver(seen, *mark.widget, *words.widget) ||
                onMarkedIcon(before, words, mark) || isDrawnOver(before.subspan(at + 1), words.shown))
                continue;
            const Rect common = mark.shown.intersection(words.shown);
            if (common.width <= tolerance || common.height <= 0) continue;
            faults("{} lies on {}, words that it does not belong to; set it clear of them", nameOf(*mark.widget),
                   nameOf(*words.widget));
            break;
        }
    }
}

constexpr Rule RULES[] = {
    {"mark-over-words", Family::Neighbours, false, checkMarksOverWords},
};

}  // namespace

std::span<const Rule> markRules() { return RULES; }

}  // namespace audit
