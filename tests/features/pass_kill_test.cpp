/*
 * Plays the chain of fifteen stages and their reward boxes, from the map through the team editor
 * and the battle back to the map. The fixture opens the map with stage 4 current, and most tests
 * start there by tapping a stage, a box or a button. A battle's outcome is fixed beforehand
 * through the desktop battle; its result is then sent to the server, and the accepted answer moves
 * the arrow and the box states. Other tests measure the layout in world boxes, at several window
 * sizes where the size matters.
 */
#include "protocol/pass_kill.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/lists.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/input.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/scroll_view.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/modes/pvp.h"
#include "protocol/fight.h"
#include "protocol/jump_ids.h"
#include "rules/seen_marks.h"
#include "support/game_test.h"
#include "tables/heroes.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

// The veteran has beaten stages 1 to 3 and opened the first box; hero 23 lost 40 % of its HP and 35 has fallen.
class PassKill : public GameTest {
protected:
    PassKill() {
        game.login();
        game.jump(JUMP_TYPE_PASSKILL);
        game.wait(0.5);
    }
};

// The same tap does three things by the stage's place: a beaten one and one too far ahead answer
// with a notice, and the current one opens its defenders. Their losses carry over too, so one of
// them is already marked dead.
TEST_F(PassKill, TheMapShowsTheChainUpToTheCurrentStage) {
    game.look("pass_kill");
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 4);
    EXPECT_TRUE(game.sees("stage_4.m_ImgArrow"));
    EXPECT_TRUE(game.sees("stage_2.m_ImgWin"));
    game.tap("stage_2.m_PlPass");
    EXPECT_TRUE(game.shows("Đã vượt qua ải khiêu chiến này"));
    game.wait(2);
    game.tap("stage_6.m_PlPass");
    EXPECT_TRUE(game.shows("Chưa mở ải khiêu chiến này"));
    game.tap("stage_4.m_PlPass");
    game.look("pass_kill_defence");
    EXPECT_TRUE(game.sees("defender_21.m_PlDead"));
    EXPECT_FALSE(game.sees("defender_22.m_PlDead"));
    EXPECT_EQ(game.textOf("defender_21.m_TxtHeroName"), get_tarethero_name(21) + "+1")
        << "the plus right after the name";
}

// A beaten stage's tag shows only while the map holds it whole, at any size: cut by the map's edge it would read as
// a broken word. The map opens at its place for the current stage, which cuts the first stage's tag, and shows it
// once scrolled to its start.
TEST_F(PassKill, ABeatenStagesTagShowsOnlyWholeWithinTheMap) {
    // Hidden tags are passed over, so this proves nothing about whether a tag is shown; the
    // separate checks on stages 1 and 2 do that. The map's box is grown by 1 on each side so that
    // rounding does not count as a cut.
    const auto tagsWhole = [&] {
        const Rect map = game.find<Node>("m_SbPassKillList")->worldBox().inset(-1);
        for (int stage = 1; stage < 4; ++stage) {
            const Node* tag = game.find<Node>("stage_" + std::to_string(stage) + ".m_ImgWin");
            if (tag->isShown()) {
                EXPECT_TRUE(map.contains(tag->worldBox())) << "stage " << stage;
            }
        }
    };
    EXPECT_FALSE(game.sees("stage_1.m_ImgWin")) << "cut by the map's left edge";
    EXPECT_TRUE(game.sees("stage_2.m_ImgWin"));
    tagsWhole();
    for (const Size size : {Size{1280, 720}, Size{2400, 1080}, Size{960, 640}}) {
        game.resize(size);
        tagsWhole();
    }
    // Dragging to the right brings the start of the map into view, and with it the first stage's
    // whole tag.
    game.drag("m_SbPassKillList", 600, 0);
    game.wait(1);
    EXPECT_TRUE(game.sees("stage_1.m_ImgWin")) << "at the map's start";
    tagsWhole();
}

// Held over the map, the rules' tip covers each stage and box in view whole or leaves it whole, at every size.
TEST_F(PassKill, TheHelpTipCutsNoStageOrBox) {
    const auto cutsNone = [&](const Size& size) {
        const auto* map = game.find<ScrollView>("m_SbPassKillList");
        // The rim is given in the view's own units, so it is multiplied by the horizontal scale
        // before it is taken off the world box. What lies under the rim does not count as in view.
        const Rect window = map->worldBox().inset(map->rimBreadth() * std::abs(map->toWorld().a));
        const Rect tip = game.find<Node>("m_PlTips")->worldBox();
        for (const char* list : {"m_PlPassKillList", "m_PlPassBoxList"}) {
            for (const Node* cell : game.find<Node>(list)->children()) {
                for (const Node* part : cell->children()) {
                    if (!part->isShown()) continue;
                    // A part is judged by its visible piece: if 60 of its 100 units are in view,
                    // the tip must cover all 60 or none of them. The tip is grown by 1 against
                    // rounding. Its box is read anew in each call, since a resize moves it.
                    const Rect shown = part->worldBox().intersection(window);
                    if (shown.intersects(tip)) {
                        EXPECT_TRUE(tip.inset(-1).contains(shown))
                            << cell->getName() << "." << part->getName() << " at " << size.width << "x" << size.height;
                    }
                }
            }
        }
    };
    // The touch is held through all the resizes, as the tip shows while it lasts. The sizes end
    // with the one they began with, so the release falls on the point taken here.
    const Vec2 help = game.find("m_BtnHelp")->worldBox().center();
    input::touchBegan(help);
    game.wait(0.3);
    ASSERT_TRUE(game.sees("m_PlTips"));
    cutsNone({960, 640});
    for (const Size size : {Size{1280, 720}, Size{2400, 1080}, Size{960, 640}}) {
        game.resize(size);
        cutsNone(size);
    }
    input::touchEnded(help);
}

// The rows place the stages and their boxes along a road that winds over the map: each whole on it, and no box on a
// stage's gate, its number or the arrow over it.
TEST_F(PassKill, TheStagesAndBoxesStandApartOnTheMap) {
    const Rect map = game.find<Node>("m_SbPassKillList.map")->worldBox();
    std::vector<std::pair<std::string, Rect>> stages, boxes;
    for (int stage = 1; stage <= 15; ++stage) {
        const std::string name = "stage_" + std::to_string(stage);
        // The arrow's place is measured at all fifteen stages, not just the current one, because
        // the arrow moves along the chain as stages are beaten.
        for (const char* part : {"m_PlPass", "m_PlIcon", "m_ImgArrow"})
            stages.emplace_back(name + "." + part, game.find<Node>(name + "." + part)->worldBox());
        boxes.emplace_back("box_" + std::to_string(stage),
                           game.find<Node>("box_" + std::to_string(stage) + ".m_PlBoxClose")->worldBox());
    }
    for (const auto& [name, box] : stages) EXPECT_TRUE(map.contains(box)) << name;
    for (const auto& [name, box] : boxes) {
        EXPECT_TRUE(map.contains(box)) << name;
        for (const auto& [stage, place] : stages) {
            const Rect shared = box.intersection(place);
            // A box may touch a stage's part by less than a twentieth of that part's area: for a
            // part of 100 by 100 the shared area must stay under 500.
            EXPECT_LT(shared.width * shared.height, 0.05 * place.width * place.height) << name << " on " << stage;
        }
    }
}

// The coin's tip names the coin that the boxes and the sweep give.
TEST_F(PassKill, TheCoinTipShowsWhileTheCoinIsHeld) {
    const Vec2 coin = game.find("m_PlZhanJiang")->worldBox().center();
    input::touchBegan(coin);
    // The tip needs the touch to last a moment, and after the release it gets half a second to go.
    game.wait(0.3);
    game.look("pass_kill_coin_tip");
    EXPECT_TRUE(game.sees("m_PlTxtTips"));
    EXPECT_TRUE(game.shows(GameItem::getName(ITEM_ZHANJIANG_COIN, 0) + ": mở rương ải và quét nhanh để nhận, dùng ở "
                                                                       "Cửa hàng Trảm Tướng."));
    input::touchEnded(coin);
    game.wait(0.5);
    EXPECT_FALSE(game.sees("m_PlTxtTips"));
}

TEST_F(PassKill, TheHelpShowsWhileHeldAndItsHintGoesForGood) {
    EXPECT_NE(game.find("m_BtnHelp")->getChildByName("SetEffect_effect_wenhao"), nullptr);
    const Vec2 help = game.find("m_BtnHelp")->worldBox().center();
    input::touchBegan(help);
    game.wait(0.3);
    game.look("pass_kill_help");
    EXPECT_TRUE(game.sees("m_PlTips"));
    input::touchEnded(help);
    game.wait(0.5);
    EXPECT_FALSE(game.sees("m_PlTips"));
    EXPECT_EQ(game.find("m_BtnHelp")->getChildByName("SetEffect_effect_wenhao"), nullptr);
    // The hold is also recorded as seen under this name, which is what keeps the hint from coming
    // back.
    EXPECT_NE(checkActivityNew("PassKillLayer"), 0);
}

// Box 7 lies past the current stage, so it opens with its condition and a mark in place of the
// claim button. Box 1 is already taken in the sample data, which leaves box 2 as one that can be
// claimed.
TEST_F(PassKill, ABeatenStagesBoxIsClaimedOnceAndALaterOneIsNotReached) {
    game.tap("box_7.m_PlBoxClose");
    EXPECT_EQ(game.textOf("m_TxtCondition"), "Đánh bại7tướng thủ ải");
    EXPECT_TRUE(game.sees("m_ImgDisability"));
    EXPECT_FALSE(game.sees("m_BtnReceive"));
    game.tap("m_BtnClose");

    const std::int64_t coins = qxdata::Currency().GetZhanjiangCoin();
    game.tap("box_2.m_PlBoxClose");
    game.look("pass_kill_box");
    game.tap("m_BtnReceive");
    game.look("pass_kill_box_rewards");
    EXPECT_GT(qxdata::Currency().GetZhanjiangCoin(), coins);
    EXPECT_EQ(qxdata::PassKill().GetBoxStatus(2), PassKillState::BoxTaken);
    // The map's coin text must follow the claim without the map being opened again.
    EXPECT_EQ(game.textOf("m_TxtCoin"), std::to_string(qxdata::Currency().GetZhanjiangCoin()));
    EXPECT_THAT(game.find<ImageView>("m_PlZhanJiang.coin_icon")->shownPictures(),
                testing::ElementsAre(GameItem::getIcon(ITEM_ZHANJIANG_COIN, 0)))
        << "the coin that the boxes give";
}

TEST_F(PassKill, AWonFightSendsTheTeamAndCarriesTheLostHp) {
    desktopBattle().forcedWin = true;
    game.tap("stage_4.m_PlPass");
    game.tap("m_BtnAttack");
    game.look("pass_kill_editor");
    EXPECT_EQ(game.textOf("Text_2"), "Máu mất giữ qua các ải");
    EXPECT_FALSE(game.sees("Text_1_0_title")) << "a recommended power's caption over the mode's hint";
    // Forgotten after the editor is open, so the one request counted below is the fight's own.
    server.forgetRequests();
    game.tap("button_fight");
    EXPECT_THAT(server.sent<FightCrossFight>(), SizeIs(1));
    // The line-up sent must equal the one stored for this mode, and a fallen hero must not be in
    // it.
    const LineUp sent = server.sent<FightCrossFight>()[0].team;
    EXPECT_EQ(sent, qxdata::PVP().getPassKillTeam());
    EXPECT_FALSE(contains(sent, 35));  // fallen, so out of the line-up
    game.wait(30);
    ASSERT_THAT(server.sent<PassKillResult>(), SizeIs(1));
    EXPECT_EQ(server.sent<PassKillResult>()[0].stage, 4);
    // Winning the stage makes its box claimable, not taken; the arrow moves on with the accepted
    // result.
    EXPECT_EQ(qxdata::PassKill().GetBoxStatus(4), PassKillState::Passed);
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 5);
    game.look("pass_kill_victory");
    game.tap("button_exit");
    game.wait(1);
    EXPECT_NE(helper::UIManager::getLayer("PassKill_Layer"), nullptr);
    EXPECT_TRUE(game.sees("stage_5.m_ImgArrow"));
}

TEST_F(PassKill, AHeroWhoFellInAWonFightIsSealedOnItsHead) {
    desktopBattle().forcedWin = true;
    // Changes the statistics of the finished battle before they are used. The list holds what the
    // own heroes lost, so 100 means that the first one has no HP left, although the fight is won.
    desktopBattle().adjustStatistics = [](BattleStatistics& statistics) {
        ASSERT_FALSE(statistics.mCostSelfPlayerList.empty());
        statistics.mCostSelfPlayerList.front().mHpPercent = 100;
    };
    game.tap("stage_4.m_PlPass");
    game.tap("m_BtnAttack");
    game.tap("button_fight");
    game.wait(30);
    game.look("pass_kill_victory_fallen");
    const auto heads = game.find<ListView>("panel_head")->getItems();
    ASSERT_GE(heads.size(), 2U);
    // The second head is checked as well, since a seal drawn on all of them would pass the first
    // check.
    EXPECT_TRUE(heads[0]->findDescendant("dead")->isVisible()) << "the first hero of the line-up fell";
    EXPECT_FALSE(heads[1]->findDescendant("dead")->isVisible());
}

// A lost fight leaves the stage current, with the losses of both sides carried, and its exit brings the chain back.
TEST_F(PassKill, ALostFightKeepsTheStageAndCarriesTheLosses) {
    desktopBattle().forcedWin = false;
    game.tap("stage_4.m_PlPass");
    game.tap("m_BtnAttack");
    game.tap("button_fight");
    game.wait(30);
    // A defeat is reported to the server like a victory, with won at 0. The box stays unreachable
    // and the arrow remains on stage 4.
    ASSERT_THAT(server.sent<PassKillResult>(), SizeIs(1));
    EXPECT_EQ(server.sent<PassKillResult>()[0].won, 0);
    game.look("pass_kill_defeat");
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 4);
    EXPECT_EQ(qxdata::PassKill().GetBoxStatus(4), PassKillState::NotPassed);
}

TEST_F(PassKill, ARefusedResultOpensNoResultScreenAndKeepsTheStage) {
    desktopBattle().forcedWin = true;
    game.tap("stage_4.m_PlPass");
    game.tap("m_BtnAttack");
    // The refusal is prepared before the fight, as the result goes out by itself when the battle
    // ends. The battle is won on the client, yet progress depends on the server's answer.
    server.refuseNext(GET_CROSS_FIGHT_RESULT, PARAMETER_ERROR);
    game.tap("button_fight");
    game.wait(30);
    game.tap("Button_3");
    EXPECT_EQ(helper::UIManager::getLayer("fight_win_layer"), nullptr);
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 4);
}

TEST_F(PassKill, TheFreeResetStartsTheChainAgainAndTheNextOneIsBought) {
    game.tap("m_BtnReSet");
    EXPECT_TRUE(game.shows("Mỗi ngày có 1 lượt cài lại miễn phí, \nxác nhận?") ||
                game.shows("Mỗi ngày có 1 lượt cài lại miễn phí, \nxác nhận?"));
    game.tap("Button_3");
    game.look("pass_kill_reset");
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 1);
    // This value is the HP already used up, so 0 means that the fallen hero is whole again and can
    // fight.
    EXPECT_EQ(qxdata::Heros().getHero(35)->getUseHp(use_hp_pass_kill), 0);
    EXPECT_EQ(game.textOf("m_TxtResetNum"), "0");

    // The free reset is gone, so no question comes first. Buying adds one reset to the count
    // without spending it, hence 1 afterwards.
    game.tap("m_BtnReSet");  // sent at once, refused, and the purchase opens
    game.look("pass_kill_buy_reset");
    game.tapText("Mua");
    EXPECT_EQ(game.textOf("m_TxtResetNum"), "1");
}

TEST_F(PassKill, TheQuickSweepBeatsTheStagesUpToTheEighth) {
    game.tap("m_BtnSweep");
    game.look("pass_kill_sweep");
    // The sweep starts at the current stage: 4 to 8 are beaten in one go and the arrow stands at
    // 9. A second sweep has nothing left within its reach and answers with a notice that the later
    // stages are fought by hand.
    EXPECT_EQ(qxdata::PassKill().GetArrowIndex(), 9);
    game.tap("m_BtnSure");  // the reward popup
    game.wait(3);
    game.tap("m_BtnSweep");
    EXPECT_TRUE(game.shows("Khiêu chiến thủ công ải sau"));
}

}  // namespace
