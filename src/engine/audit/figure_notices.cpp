#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/notice_place.h"
#include "engine/readable.h"

namespace audit {

namespace {

// Somewhere in the window the notice would cover nothing that a player reads, nor a figure.
bool hasRoomBesideFigures(const Survey& survey, const Rect& notice) {
    constexpr double step = 2;  // points
    std::vector<Rect> content = survey.readable();
    std::ranges::copy(survey.frameEdges(), std::back_inserter(content));
    std::ranges::copy(survey.dimmed, std::back_inserter(content));
    std::ranges::copy(survey.figuresOffNotices(), std::back_inserter(content));
    return clearMove(notice, content, director::visibleRect(), step).has_value();
}

// A floating notice keeps off the figures that stand on the screen, as a god's beast, as it keeps off words and icons,
// wherever the window leaves it room to.
void checkNoticesOffFigures(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const std::vector<Rect> figures = survey.figuresOffNotices();
    for (const Seen& notice : survey.seen) {
        if (!isNotice(notice) || !isJudged(notice)) continue;
        const Rect darkened = noticeBox(*notice.widget);
        if (std::ranges::none_of(figures, [&](const Rect& figure) { return liesOver(darkened, figure); }) ||
            !hasRoomBesideFigures(survey, darkened))
            continue;
        faults("the notice {} lies over a figure of the screen; place notices where they cover no figure",
               nameOf(*notice.widget));
    }
}

constexpr Rule RULES[] = {
    {"notice-over-figure", Family::Geometry, false, checkNoticesOffFigures},
};

}  // namespace

std::span<const Rule> figureNoticeRules() { return RULES; }

}  // namespace audit
