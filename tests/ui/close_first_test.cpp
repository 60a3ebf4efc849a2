#include "engine/sound.h"
#include "player/events/lotteries.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"

namespace {

// A dialog that redraws the screen beneath it as it closes, and the way to it from the city.
struct RedrawingDialog {
    const char* dialog;
    std::function<void(Driver&)> open;
    const char* redrawn;  // what the screen beneath redraws
    const char* close;
    const char* beneath;                          // a control of the screen beneath, which a player takes next
    const char* error;                            // what the failed redraw raises
    bool (*closedWhole)() = [] { return true; };  // what the close does after the redraw is done all the same
};

constexpr const char* REMOVED_BUTTON = "a Button was used after it was removed";

void PrintTo(const RedrawingDialog& dialog, std::ostream* out) { *out << dialog.dialog; }

void tapAll(Driver& game, std::initializer_list<std::string_view> targets) {
    for (const std::string_view target : targets) game.tap(target);
    game.wait(0.5);
}

class ClosingFirst : public GameTest, public testing::WithParamInterface<RedrawingDialog> {
protected:
    ClosingFirst() { game.login(); }
};

// Damaged data can make the screen beneath fail to redraw, as a hero of a star that no table knows did the growth
// screen: here it has lost what it redraws. The dialog closes all the same, does what follows the redraw, and the
// screen beneath goes on.
TEST_P(ClosingFirst, TheDialogClosesWhenTheScreenBeneathFailsToRedraw) {
    const RedrawingDialog& c = GetParam();
    c.open(game);
    ASSERT_TRUE(game.sees(c.dialog));
    game.find<Node>(c.redrawn)->removeFromParent();
    game.wait(0.1);
    game.tap(c.close);
    EXPECT_FALSE(game.sees(c.dialog));
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre(testing::HasSubstr(c.error))) << "the redraw beneath failed";
    EXPECT_TRUE(game.canTap(c.beneath));
    EXPECT_TRUE(c.closedWhole());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ClosingFirst,
    testing::Values(RedrawingDialog{"CandleGetLayer",
                                    [](Driver& game) {
                                        tapAll(game, {"btn_flowerlantern", "recording"});
                                    },
                                    "FlowerLanternLayer.recording", "CandleGetLayer.close", "Button_27",
                                    "a Node was used that was never bound or made"},
                    RedrawingDialog{"BoxCelebrationPointsLayer",
                                    [](Driver& game) {
                                        tapAll(game, {"btn_wishingcelebration", "btn_tree", "btn_box"});
                                    },
                                    "WishingCelebrationLayer.btn_box", "BoxCelebrationPointsLayer.btn_close",
                                    "btn_tree", "cannot bind \"wish_panel.btn_box\""},
                    RedrawingDialog{"LuckMagicPotLayer",
                                    [](Driver& game) {
                                        tapAll(game, {"btn_luckMagicPot"});
                                        qxdata::LuckMagicPot().setHitLocalData(1, true);
                                    },
                                    "MainCityLayer.btn_luckMagicPot", "LuckMagicPotLayer.btn_close", "btn_mail",
                                    REMOVED_BUTTON, [] { return qxdata::LuckMagicPot().getHitBtnState() == 0; }},
                    RedrawingDialog{"FortuneCatLayer", [](Driver& game) { tapAll(game, {"btn_luckycat"}); },
                                    "MainCityLayer.btn_egg", "FortuneCatLayer.center.mask", "btn_mail", REMOVED_BUTTON,
                                    [] { return sound::currentMusic() == "music_bg_main01"; }},
                    RedrawingDialog{"GoldEggLayer", [](Driver& game) { tapAll(game, {"btn_egg"}); },
                                    "MainCityLayer.btn_egg", "GoldEggLayer.m_BtnClose", "btn_mail", REMOVED_BUTTON},
                    RedrawingDialog{"EntireRewardLayer",
                                    [](Driver& game) {
                                        game.jump(JUMP_TYPE_ENTIREWAR);
                                        tapAll(game, {"btn_reward"});
                                    },
                                    "EntireMainLayer.btn_reward", "EntireRewardLayer.btn_close", "Button_27",
                                    "cannot bind \"btn_reward\""}),
    [](const testing::TestParamInfo<RedrawingDialog>& info) { return std::string(info.param.dialog); });

}  // namespace
