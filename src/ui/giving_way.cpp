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

// Where the bubble's frame stands at its full size: it grows in from nothing, and gives way before it has grown.
Rect fullSizeBox(View& bubble) {
    const Vec2 scale(bubble.getScaleX(), bubble.getScaleY());
    const Vec2 grown = bubble.grownScale().value_or(scale);
    bubble.setScale(grown.x, grown.y);
    const Rect box = bubble.at("root")->worldBox();
    bubble.setScale(scale.x, scale.y);
    return box;
}

}  // namespace

Node* givingWay(View* bubble, std::function<std::vector<Rect>()> inTheWay) {
    auto* speech = make<Node>();
    speech->setName("speech");
    auditAsSpeech(*speech);
    speech->addChild(bubble);
    // A window of another size may lay the walk out afresh: the bubble then takes its look at once, with no fade, as
    // it does when it first shows.
    const auto giveWay = [speech, bubble = Weak<View>(bubble), inTheWay,
                          isClear = std::make_shared<std::optional<bool>>()](bool atOnce) {
        if (!bubble) return speech->removeFromParent();
        const Rect seen = fullSizeBox(*bubble);
        const std::optional<Rect> tip = routes::guide::shownTip();  // the tutorial's words come first
        const auto overlaps = [&](const Rect& box) { return box.intersects(seen); };
        const Scene* scene = director::runningScene();
        const bool clear = std::ranges::none_of(inTheWay(), overlaps) && !(tip && overlaps(*tip)) &&
                           !(scene && std::ranges::any_of(otherNotices(*scene, *speech), overlaps));
        const std::optional<bool> was = std::exchange(*isClear, clear);
        if (was == clear) return;
        speech->stopActionByTag(GIVE_WAY_FADE_TAG);
        if (atOnce || !was) return speech->setOpacity(clear ? 255 : 0);
        speech->runAction(act::fadeTo(GIVE_WAY_FADE, clear ? 255 : 0).withTag(GIVE_WAY_FADE_TAG));
    };
    excuteFunction(speech, 0, [giveWay] { giveWay(false); });  // judged before its first grown frame is drawn
    safeTimer(speech, GIVE_WAY_CHECK, [giveWay] { giveWay(false); });
    director::onVisibleSizeChanged(speech, [giveWay] { giveWay(true); });
    return speech;
}
