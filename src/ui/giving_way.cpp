#include "ui/giving_way.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/action.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/readable.h"
#include "routes/guide.h"
#include "ui/view.h"

namespace {

constexpr double GIVE_WAY_CHECK = 0.1, GIVE_WAY_FADE = 0.15;  // seconds
constexpr int GIVE_WAY_FADE_TAG = 1;

}  // namespace

Node* givingWay(View* bubble, std::function<std::vector<Rect>()> inTheWay) {
    auto* speech = make<Node>();
    speech->setName("speech");
    auditAsSpeech(*speech);
    speech->addChild(bubble);
    // A window of another size may lay the walk out afresh: the bubble then takes its look at once, with no fade.
    const auto giveWay = [speech, bubble = Weak<View>(bubble), inTheWay,
                          isClear = std::make_shared<bool>(true)](bool atOnce) {
        if (!bubble) return speech->removeFromParent();
        const Rect seen = bubble->at("root")->worldBox();
        const std::optional<Rect> tip = routes::guide::shownTip();  // the tutorial's words come first
        const auto overlaps = [&](const Rect& box) { return box.intersects(seen); };
        const Scene* scene = director::runningScene();
        const bool clear = std::ranges::none_of(inTheWay(), overlaps) && !(tip && overlaps(*tip)) &&
                           !(scene && std::ranges::any_of(otherNotices(*scene, *speech), overlaps));
        if (std::exchange(*isClear, clear) == clear) return;
        speech->stopActionByTag(GIVE_WAY_FADE_TAG);
        if (atOnce) return speech->setOpacity(clear ? 255 : 0);
        speech->runAction(act::fadeTo(GIVE_WAY_FADE, clear ? 255 : 0).withTag(GIVE_WAY_FADE_TAG));
    };
    safeTimer(speech, GIVE_WAY_CHECK, [giveWay] { giveWay(false); });
    director::onVisibleSizeChanged(speech, [giveWay] { giveWay(true); });
    return speech;
}
