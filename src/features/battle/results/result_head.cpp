/*
 * Draws one hero's head on a result screen, with either an experience bar or the hit points left.
 * The bar climbs one level per run: barAction starts an animation whose end calls barAction again
 * for the next level.
 */
#include "features/battle/results/result_head.h"

#include "base/item_type.h"
#include "engine/effect.h"
#include "engine/sound.h"
#include "player/levels.h"
#include "ui/small_effects.h"
#include "widgets/icon_spots.h"

namespace {

constexpr double FULL = 100;
constexpr double PERCENT_PER_SECOND = 200;

double percentOf(LevelAndExp standing) {
    const int needed = getHeroMaxExp(standing.level);
    return needed > 0 ? std::min(FULL * standing.exp / needed, FULL) : FULL;
}

}  // namespace

ResultHead::ResultHead(int cardId) : View("ui_main/Fighting/ResultHead"), icon_(showHeroIcon(at("spot"), cardId)) {}

void ResultHead::showExp(LevelAndExp standing) {
    icon_->setLevel(standing.level);
    exp_->setVisible(true);
    exp_->setPercent(percentOf(standing));
}

// From half of level 3 to a fifth of level 5, the runs are 50 to 100, 0 to 100 and 0 to 20, with
// the light at the start of the last.
void ResultHead::barAction(LevelAndExp from, LevelAndExp to, bool hasRisen) {
    // The last run calls back too, one level above the target, and the chain stops here.
    if (from.level > to.level) return;
    icon_->setLevel(from.level);
    const bool isLast = from.level == to.level;
    if (isLast && hasRisen) oneHeadLight();
    const double start = percentOf(from), end = isLast ? percentOf(to) : FULL;
    excuteBarAction(exp_, start, end, std::abs(end - start) / PERCENT_PER_SECOND, [=, this] {
        barAction({from.level + 1, 0}, to, true);
    });
}

void ResultHead::oneHeadLight() {
    at("light")->runAction(createAnimateByAttr("effect_211", 10, 10));
    sound::playEffect("sound_ui_end_levelup");
}

void ResultHead::showHealth(std::string_view name, double usedHp) {
    textAt("name")->setString(name);
    at("dead")->setVisible(usedHp >= FULL);
    at("hp")->setVisible(true);
    at<LoadingBar>("hp")->setPercent(FULL - usedHp);
}

void fadeInHeads(ListView* row) {
    row->setOpacity(0);
    row->runAction(act::fadeIn(0.2));
}
