/*
 * Takes the endless mode from its main screen through claims, fights and results, then checks two
 * of its rules without entering the game. The first fixture opens the screen with the sample
 * player, whose scores decide which tiers wait. Claims go into two separate bitmaps, today's and
 * the record's, and the light is expected to be out once both lists are cleared. A battle runs in
 * simulated time, sends its result and opens the result screen, from which the player fights again
 * or leaves.
 */
#include "features/endless/infinite_level_view.h"

#include "base/bitmap.h"
#include "base/item_type.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/director.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/widgets/button.h"
#include "features/endless/unlimit_end_layer.h"
#include "localserver/endless.h"
#include "player/base.h"
#include "player/modes/pvp.h"
#include "player/teams.h"
#include "protocol/endless.h"
#include "protocol/fight.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

// The veteran scored 6500 today, with the first of today's tiers taken, and 9800 in its best run.
class Endless : public GameTest {
protected:
    Endless() {
        game.login();
        game.jump(JUMP_TYPE_UNLIMIT);
        game.wait(1);
    }
};

TEST_F(Endless, TheScreenShowsBothRanksTheTopThreeAndTheLightOfWaitingRewards) {
    game.look("endless_main");
    EXPECT_TRUE(helper::UIManager::getLayer("Infinite_Layer"));
    EXPECT_EQ(game.textOf("plays"), "Vô hạn");
    int today = 0;
    // The expected rank is worked out from the server's own session, so it follows the sample data
    // instead of a number written here.
    server.edit([&today](localserver::Session& s) { today = localserver::endlessRankToday(s); });
    EXPECT_GT(today, 0);
    EXPECT_EQ(game.textOf("today_rank"), std::to_string(today));
    EXPECT_EQ(game.textOf("best_rank"), "3");
    for (const char* block : {"top_1", "top_2", "top_3"}) EXPECT_TRUE(game.sees(block)) << block;
    EXPECT_FALSE(game.sees("top_4"));
    EXPECT_TRUE(game.sees("light"));
}

TEST_F(Endless, TheSwordsOverTheEnterButtonKeepClearOfTheRanking) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        const auto* effect = game.find<FrameEffect>("btn_enter.fight_btn_effect");
        std::optional<Rect> swords;  // where any frame of them draws
        for (const std::vector<Rig::Drawn>& frame : effect->hidingFrames()) {
            for (const Rig::Drawn& piece : frame) {
                // The piece's transform places it within the effect and toWorld places the effect
                // in the window, so the order of the product matters. The boxes grow into one that
                // covers the whole animation.
                const Rect drawn = (effect->toWorld() * piece.transform).apply(piece.box);
                swords = swords ? swords->united(drawn) : drawn;
            }
        }
        // An effect without pieces would leave nothing to compare; the assertion stops the test
        // there instead of letting it pass.
        ASSERT_TRUE(swords);
        EXPECT_FALSE(swords->intersects(game.find<Widget>("podium")->worldBox())) << "at " << size.width;
    }
}

TEST_F(Endless, ClaimingEveryWaitingTierPutsItLastAndTakesTheLightAway) {
    game.tap("btn_integral");
    game.look("endless_rewards_today");
    game.tap("tier_2.getreward");
    game.look("endless_rewards_claimed");
    EXPECT_TRUE(isEndlessTierClaimed(qxdata::Base().getUnlimitLevelPhaseBonus(), 2));
    EXPECT_FALSE(game.find<Button>("tier_2.getreward")->isTouchEnabled());
    game.tap("btn_history");
    game.look("endless_rewards_record");
    // Today's claim does not touch the record's tiers. With a best run of 9800 three of them are
    // in reach and bring three requests.
    for (const char* tier : {"tier_1.getreward", "tier_2.getreward", "tier_3.getreward"}) game.tap(tier);
    EXPECT_FALSE(game.find<Button>("tier_4.getreward")->isTouchEnabled());  // 15000 is beyond the best run
    EXPECT_THAT(server.sent<GetUnlimitLevelHistoryBonus>(), SizeIs(3));
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("light"));
    for (const int tier : {1, 2, 3})
        EXPECT_TRUE(isEndlessTierClaimed(qxdata::Base().getUnlimitLevelHistoryPhaseBonus(), tier)) << tier;
}

TEST_F(Endless, ARunEndsInItsCountedResultAndLeavesForTheEndlessScreen) {
    desktopBattle().forcedWin = true;
    game.tap("btn_enter");
    game.tap("button_fight");
    game.wait(LONGEST_BATTLE + 2);
    game.wait(4);
    game.look("endless_result");
    // The result's cover is light: the field shows dimmed under it, with its fighters gone.
    for (const Figure* figure : game.findAll<Figure>()) {
        double opacity = 1;
        // Opacity passes down the tree, so a figure fades with its parents: 128 under a parent at
        // 128 gives about 0.25, and a parent at 0 hides it whatever its own value is.
        for (const Node* node = figure; node; node = node->getParent()) opacity *= node->getOpacity() / 255.0;
        EXPECT_FALSE(figure->isShown() && opacity > 0) << figure->figureName() << " shows under the result";
    }
    const auto result = server.sent<EndlessResult>();
    ASSERT_THAT(result, SizeIs(1));
    EXPECT_TRUE(game.sees("btn_replay"));
    EXPECT_GE(qxdata::Base().getUnlimitScore(), 9800);
    game.tap("btn_replay");
    EXPECT_THAT(server.sent<FightUnlimitLevel>(), SizeIs(2));
    game.wait(LONGEST_BATTLE + 6);
    game.tap("btn_exit");
    game.wait(2);
    EXPECT_TRUE(helper::UIManager::getLayer("Infinite_Layer"));
}

// The count-up starts 0.3 s after the last reward's turn, and the buttons come half a second after it starts.
TEST_F(Endless, TheResultButtonsComeHalfASecondAfterTheCountUpStarts) {
    // Two items delay the buttons by 0.2 s, 0.1 s for each. The checks stand 0.05 s before and
    // after the expected moment, at 1.32 and 1.42 s for the empty list.
    const std::pair<ItemTriples, double> cases[] = {{{}, 1.37}, {{{ITEM_HUFU, 1006, 30}, {ITEM_HUFU, 1007, 2}}, 1.57}};
    for (const auto& [items, buttonsAt] : cases) {
        auto* result = make<UnLimitEndLayer>(EndlessResult::Reply{.score = 40, .bonusList = items});
        result->show(director::runningScene());
        game.wait(buttonsAt - 0.05);
        EXPECT_FALSE(game.sees("button_panel")) << buttonsAt;
        game.wait(0.1);
        EXPECT_TRUE(game.sees("button_panel")) << buttonsAt;
        // Removed before the next round, whose check for a hidden button_panel would otherwise
        // find this one.
        result->removeFromParent();
        game.wait(0.5);
    }
}

class EndlessRules : public WithTables {};

TEST_F(EndlessRules, ATierBeyondTheBitmapCountsAsClaimed) {
    // The bitmap is read from its right end: in "01" tier 1 is claimed and tier 2 is open. Tier 3,
    // tier 0 and tier 1 of an empty bitmap have no digit and count as claimed, so nothing is
    // offered for them.
    const std::tuple<const char*, int, bool> cases[] = {{"01", 1, true}, {"01", 2, false}, {"01", 3, true},
                                                        {"", 1, true},   {"10", 2, true},  {"10", 0, true}};
    for (const auto& [bits, tier, claimed] : cases)
        EXPECT_EQ(isEndlessTierClaimed(bits, tier), claimed) << bits << tier;
}

TEST_F(EndlessRules, GoldAmongTheItemsIsCountedAndGetsNoIcon) {
    qxdata::Teams().setLand({10, 0, 12, 0, 0});
    const EndlessResult::Reply result{
        .score = 900, .gold = 150, .bonusList = {{ITEM_HUFU, 1006, 30}, {ITEM_GOLD, 1001, 200}}};
    // The result's own gold and the gold among its items add up, 150 + 200 = 350, which leaves the
    // other item alone to be drawn.
    const UnlimitEndDisplay display = UnLimitEndLayer::displayOf(result);
    EXPECT_EQ(display.coinNum, 350);
    EXPECT_EQ(display.rewards, (ItemTriples{{ITEM_HUFU, 1006, 30}}));
}

}  // namespace
