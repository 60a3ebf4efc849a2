#include <fmt/format.h>

#include <cmath>

#include "engine/widgets/widget.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"

namespace {

class LotteryRules : public GameTest {
protected:
    LotteryRules() { game.login(); }
};

struct RulesWay {
    const char* screen;
    std::vector<const char*> steps;  // taps from the city
    const char* button;
};

// Each game's rules open just under the button that asked for them, as far under it as a tip hangs where they cover a
// card whole as its lid, as the red envelopes' rain card, or across the middle of the window where that would cut
// what they lie over, as the bank's list of its seals beside the chart at 2400x1080.
TEST_F(LotteryRules, EachGamesRulesOpenUnderTheirButton) {
    const RulesWay ways[] = {
        {"magic_pot", {"btn_luckMagicPot"}, "btn_help"},
        {"bank", {"playing"}, "btn_help"},
        {"lanterns", {"playing", "playinglist.lantern"}, "btn_help"},
        {"wishing_celebration", {"btn_wishingcelebration"}, "btn_rule"},
        {"red_envelopes", {"btn_redbag"}, "btn_help"},
    };
    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(size);
        const double scale = size.height / 640.0;
        for (const RulesWay& way : ways) {
            for (const char* step : way.steps) game.tap(step);
            game.wait(1);
            game.tap(way.button);
            const Rect button = game.find<Widget>(way.button)->worldBox();
            const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
            EXPECT_FALSE(tip.intersects(button)) << way.screen << " at " << size.width;
            const bool across = std::abs(tip.center().x - size.width / 2) <= 0.04 * size.width;
            game.look(fmt::format("lottery/rules_{}_{}", way.screen, size.width));
            if (!across) {
                EXPECT_LE(tip.top(), button.y) << way.screen << " at " << size.width;
                EXPECT_GE(tip.top(), button.y - 32 * scale)
                    << way.screen << " at " << size.width << ": far from its button";
            }
            game.tap("info_tip.cover");
            game.jump(JUMP_TYPE_MAIN);
            game.wait(1);
        }
    }
}

}  // namespace
