#include <span>

#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/readable.h"

namespace audit {

namespace {

// A floating notice, as a gain line, rises over the dialog that a cover sets before the player,
// where he reads, and not out over what that cover dims, where it reads as a line of the screen beneath: unless the
// dialog's frames are too small to hold it at all.
void checkNoticesOverDialog(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const Rect room = survey.noticeRoom();
    if (room == director::visibleRect()) return;
    for (const Seen& notice : survey.seen) {
        if (!isNotice(notice) || !isJudged(notice)) continue;
        const Rect darkened = noticeBox(*notice.widget);
        const bool fits = darkened.width <= room.width && darkened.height <= room.height;
        if (fits && !room.inset(-tolerance).contains(darkened))
            faults(
                "the notice {} lies over what the cover of {} dims, outside its dialog; let notices rise over the "
                "dialog that the player reads",
                nameOf(*notice.widget), survey.cover->getParent() ? survey.cover->getParent()->path() : "the scene");
    }
}

constexpr Rule RULES[] = {
    {"notice-under-cover", Family::Geometry, false, checkNoticesOverDialog},
};

}  // namespace

std::span<const Rule> noticeCoverRules() { return RULES; }

}  // namespace audit
