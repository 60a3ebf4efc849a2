/*
 * Works out a hero's attributes on both sides of a star-up or colour-up, fills the comparison
 * labels, and closes the step with a popup. The prediction keeps the fight from before the step,
 * while the popup reads the hero's fight anew when it is built, so their difference is the gain.
 */
#include "features/hero/growth/upgrade_result.h"

#include "engine/node_timers.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "player/heros.h"
#include "ui/common_tip.h"

namespace {
constexpr double LIGHT_TURN_SECONDS = 10;
}

UpgradeDisplay UpgradeDisplay::predict(HeroInfo& hero, const MainAttrs& from, const MainAttrs& to) {
    const MainAttrs now = currentAttrs(hero);
    UpgradeDisplay display{hero.getID(), now, now, hero.getFight()};
    // Adds only the difference between the rows, so what the hero has from elsewhere stays in: 500
    // now, with 100 in `from` and 130 in `to`, gives 530.
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) display.new_data.add(code, to.of(code) - from.of(code));
    return display;
}

UpgradeComparison::UpgradeComparison(std::string_view layout, ScreenOptions options, const UpgradeDisplay& display)
    : Screen(layout, options), display_(display) {
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        textAt("compare.old_" + std::to_string(code))->setNumber(display.old_data.of(code));
        textAt("compare.new_" + std::to_string(code))->setNumber(display.new_data.of(code));
    }
}

HeroInfo& UpgradeComparison::hero() const { return *qxdata::Heros().getHero(display_.main_id); }

UpgradeSuccess::UpgradeSuccess(std::string_view layout, std::string_view name, const UpgradeDisplay& display,
                               Refresh refresh)
    : UpgradeComparison(layout, {.name = name}, display), new_fight(hero().getFight()) {
    onTap("btn_ok", [this, refresh] { okCallback(refresh); });
    at("light.ray_1")->runAction(act::repeatForever(act::rotateBy(LIGHT_TURN_SECONDS, 360)));
    commonFadeInOut(at("light.ray_2"));
    at("light.ray_3")->runAction(act::repeatForever(act::rotateBy(LIGHT_TURN_SECONDS, -360)));
    helper::CommonTip::endAll();  // the gains of the panel beneath, which this hides
}

void UpgradeSuccess::okCallback(Refresh refresh) {
    close();
    // The growth screen may no longer be open; the tip is shown either way.
    if (auto* screen = getDialog<UpgradeMainLayer>()) (screen->*refresh)();
    helper::CommonTip::show(textByKey("fight_add_tip", new_fight - display_.old_fight));
}
