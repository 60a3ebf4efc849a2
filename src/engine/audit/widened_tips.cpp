#include <algorithm>
#include <optional>

#include "engine/audit/rules.h"
#include "engine/layout/layout_loader.h"

namespace audit {

namespace {

constexpr double fullShare = 2. / 3;  // of a tip's width, that its words should fill

bool isTipPanel(const Seen& seen) {
    const auto pictures = seen.widget->shownPictures();
    return as<Panel>(seen.widget) && std::ranges::find(pictures, "theme/tip") != pictures.end();
}

// The words that the tip holds, as one box.
std::optional<Rect> wordsWithin(const Survey& survey, const Seen& tip) {
    std::optional<Rect> words;
    for (const Seen& seen : survey.seen) {
        if (!seen.text || seen.shown.isEmpty() || !seen.widget->isWithin(tip.widget)) continue;
        words = words ? words->united(seen.shown) : seen.shown;
    }
    return words;
}

// A tip, as the rules shown while a help button is held, keeps the width its words need: widened with a wide window,
// it runs on empty on both sides of a narrow column of them.
void checkWidenedTips(Scene& scene, Faults& faults) {
    for (const Seen& tip : scene.survey.seen) {
        if (tip.shown.isEmpty() || !isTipPanel(tip) || widthLentTo(*tip.widget) <= tolerance) continue;
        const std::optional<Rect> words = wordsWithin(scene.survey, tip);
        if (words && words->width < fullShare * tip.box.width)
            faults("{} is a tip that the window widened far beyond its words; keep it at its own width",
                   nameOf(*tip.widget));
    }
}

constexpr Rule RULES[] = {
    {"widened-tip", Family::Geometry, false, checkWidenedTips},
};

}  // namespace

std::span<const Rule> widenedTipRules() { return RULES; }

}  // namespace audit
