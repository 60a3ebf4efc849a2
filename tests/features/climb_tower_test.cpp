/*
 * Plays the tower mode through its screens against a local server: taps go in, and the checks read
 * what is shown, which messages were sent and the player's record, which several tests also
 * compare with the server's. The first fixture logs in and jumps to the tower, so its tests begin
 * on that screen. A second fixture ages the role to check the seven-day goals, and the last test
 * calls the panel and price rules directly with plain records.
 */
#include "player/modes/climb_tower.h"
#include "base/game_constants.h"
#include "desktop/battle/desktop_battle.h"
#include "driver/account_check.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/currency.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/activity.h"
#include "protocol/climb_tower.h"
#include "protocol/fight.h"
#include "protocol/jump_ids.h"
#include "protocol/teams.h"
#include "rules/seven_days.h"
#include "support/fight_start.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/activity/server_age.h"
#include "tables/challenges.h"
#include "tables/pay.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Each call asks for the block again, so a check after a tap reads the record as it is then.
const ClimbTowerBlock& tower() { return qxdata::BuyResource().GetTowerInfo(); }

// The sample veteran has climbed 10 floors of a best of 25, with no sweep running.
class ClimbTower : public GameTest {
protected:
    ClimbTower() {
        game.login();
        // Set before the jump: the first test expects 1 afterwards, which shows that opening the
        // tower chooses the difficulty itself.
        g_stageData().hard = 4;  // as another mode left it
        game.jump(JUMP_TYPE_CLIMBTOWER);
        // What the login and the jump sent is dropped, so the exact lists of sent messages hold
        // only what the test itself caused.
        server.forgetRequests();
    }

    // Open does not mean on top: CHALLENGE_LAYER counts as open while the tower covers it.
    static bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }
};

TEST_F(ClimbTower, TheFloorAboveTheLastClearedIsSelectedAtTheOneDifficulty) {
    game.look("tower");
    EXPECT_TRUE(isOpen("CHALLENGE_LAYER"));
    // Floors count from 1 and the rows of the list from 0, so index 10 is floor 11, the one above
    // the ten cleared.
    EXPECT_EQ(g_stageData().level, getTowerList()[10].mapid);
    EXPECT_EQ(g_stageData().hard, 1);
    EXPECT_TRUE(game.sees("floor_11.m_Animate"));
    EXPECT_TRUE(game.sees("floor_10.m_ImgPass"));
    // The climb stands at 10, below its best of 25, so the sweep is offered and the reset is not.
    EXPECT_TRUE(game.sees("m_BtnSweep"));
    EXPECT_FALSE(game.sees("m_BtnReset"));
    const auto drops = game.find<Node>("m_PlItemList")->getChildren();
    // With no drops the loop below would pass without checking anything.
    ASSERT_FALSE(drops.empty());
    // A double, because the formula subtracts it from 5 and halves: the unsigned size would wrap
    // round above five drops, and integers would lose the half. Three drops stand at 175, 260 and
    // 345, around the same middle, 260, as five from 90 to 430.
    const double n = static_cast<double>(drops.size());
    for (std::size_t i = 0; i < drops.size(); ++i) {  // centred as five would stand 85 apart from x 90
        EXPECT_EQ(drops[i]->getName(), fmt::format("bonus_item{}", i + 1));
        EXPECT_EQ(drops[i]->getPosition(), Vec2(90 + static_cast<double>(i) * 85 + (5 - n) * 85 / 2, 35));
    }

    // Floor 12 can be picked but not fought while 11 is uncleared: the message names 11, and the
    // team editor stays shut.
    game.tap("floor_12");
    game.tap("m_BtnChallenge");
    EXPECT_TRUE(game.shows("Hiện chỉ được khiêu chiến ải11Trấn Hồn Tháp"));
    EXPECT_FALSE(isOpen("CLIMB_TOWER_EDIT"));

    game.back();
    EXPECT_FALSE(isOpen("ClimbTower_Layer"));
    EXPECT_TRUE(isOpen("CHALLENGE_LAYER"));
}

// The help's rules stand by their button at the panel's top, over the floor's enemies: across the middle of the
// window they stood some 250 points under it, over the floors, where they read as the rules of something else.
TEST_F(ClimbTower, TheRulesStandByTheirButton) {
    // The sizes have the shapes 3:2, 16:9 and 20:9, so a place that suits only one of them fails
    // here.
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        const Rect help = game.find<Node>("m_Btnhelp")->worldBox();
        const Rect floors = game.find<Node>("floor_11")->worldBox().united(game.find<Node>("floor_12")->worldBox());
        game.tap("m_Btnhelp");
        game.look("climb_tower_rules");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        const double scale = game.find<Node>("info_tip.Panel_3")->toWorld().largestScale();
        // The larger difference is the vertical gap, whichever box is above, and is negative when
        // they overlap. A tip from 500 to 600 under a button from 620 to 660 gives max(-160, 20) =
        // 20. The limit is multiplied by the panel's scale because the boxes are in world units.
        EXPECT_LT(std::max(tip.y - help.top(), help.y - tip.top()), 32 * scale) << "at " << size.width;
        EXPECT_FALSE(tip.intersects(floors)) << "over the floors at " << size.width;
        // The tip is closed again, so that the next size starts from the bare tower and opens it
        // by the button.
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

TEST_F(ClimbTower, TheLeaderboardShowsTheTowerBoardAndBackReturnsToTheTower) {
    game.tap("m_BtnRank");
    EXPECT_TRUE(isOpen("new_rank_layer"));
    game.back();
    EXPECT_FALSE(isOpen("new_rank_layer"));
    EXPECT_TRUE(isOpen("ClimbTower_Layer"));
}

TEST_F(ClimbTower, AWonFloorReturnsWithTheNextSelected) {
    game.tap("m_BtnChallenge");
    ASSERT_TRUE(isOpen("CLIMB_TOWER_EDIT"));
    game.look("tower_editor");
    // The outcome is fixed before the fight button is pressed, so the test does not hang on the
    // strength of the team.
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    // One press stores the team once and asks for one start.
    EXPECT_THAT(server.sent<ChangeLandTeamMember>(), SizeIs(1));
    EXPECT_THAT(server.sent<FightClimbTowerStart>(), ElementsAre(testing::Field(&FightClimbTowerStart::floor, 11)));
    // The wait outlasts the longest battle, so the result must have gone out, once, and been
    // answered by the end of it.
    game.wait(LONGEST_BATTLE + 4);
    EXPECT_THAT(server.sent<ClimbTowerResult>(), SizeIs(1));
    EXPECT_EQ(tower().m_iCurrentOrder, 11);
    // The client books the victory in its own record, which must agree with the server's without
    // another login.
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("ClimbTower_Layer"));
    EXPECT_EQ(g_stageData().level, getTowerList()[11].mapid);
}

// The tower screen beneath may choose another floor while the fight goes on, as when the connection comes back with
// the floor already booked: the victory books the floor that the answer is for.
TEST_F(ClimbTower, AWonFloorIsBookedAsTheAnswerSaysWhateverFloorIsChosenMeanwhile) {
    game.tap("m_BtnChallenge");
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    // The selection is shared state, and moving it to floor 12 during the fight must change
    // neither the floor in the result nor the stage marked as passed.
    g_stageData().level = getTowerList()[11].mapid;
    game.wait(LONGEST_BATTLE + 4);
    ASSERT_THAT(server.sent<ClimbTowerResult>(), ElementsAre(testing::Field(&ClimbTowerResult::floor, 11)));
    EXPECT_TRUE(qxdata::Stage().getStage(getTowerList()[10].mapid).isPassed());
    EXPECT_FALSE(qxdata::Stage().getStage(getTowerList()[11].mapid).isPassed());
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The team is stored so late that a stage of the first chapter opened meanwhile: the start goes out, and its reply
// enters, the floor pressed for.
TEST_F(ClimbTower, TheFloorPressedForStartsThoughAStageOpenedBeforeTheTeamWasStored) {
    game.tap("m_BtnChallenge");
    fightWithAStageOpenedMeanwhile(game, server);
    EXPECT_THAT(server.sent<FightClimbTowerStart>(), ElementsAre(testing::Field(&FightClimbTowerStart::floor, 11)));
    // The pause button shows that the battle was entered, so the reply was used and not only the
    // request sent.
    EXPECT_TRUE(game.sees("btn_pause"));
    // Both halves of the shared selection must name the tower floor again, though the opened stage
    // belongs to another chapter.
    EXPECT_EQ(g_stageData().chapter, chapter_climb_id);
    EXPECT_EQ(g_stageData().level, getTowerList()[10].mapid);
}

// A lost floor is fought again from the defeat, and is still the one to fight when the player leaves.
TEST_F(ClimbTower, ALostFloorIsFoughtAgainAndStaysTheOneToFight) {
    game.tap("m_BtnChallenge");
    desktopBattle().forcedWin = false;
    game.tap("button_fight");
    game.wait(LONGEST_BATTLE + 4);
    game.look("tower_lost");
    game.tap("button_replay");
    // The replay asks the server for a start of its own, which makes two. The forced defeat still
    // holds for the second fight.
    EXPECT_THAT(server.sent<FightClimbTowerStart>(), SizeIs(2));
    game.wait(LONGEST_BATTLE + 4);
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("ClimbTower_Layer"));
    // A defeat sends no result, so two starts leave no result and the record at 10.
    EXPECT_THAT(server.sent<ClimbTowerResult>(), testing::IsEmpty());
    EXPECT_EQ(tower().m_iCurrentOrder, 10);
    EXPECT_TRUE(game.sees("floor_11.m_Animate"));
    EXPECT_EQ(g_stageData().level, getTowerList()[10].mapid);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    // The floor can still be won after two defeats, and the climb then rises by one floor only.
    desktopBattle().forcedWin = true;
    game.tap("m_BtnChallenge");
    game.tap("button_fight");
    game.wait(LONGEST_BATTLE + 4);
    EXPECT_THAT(server.sent<ClimbTowerResult>(), SizeIs(1));
    EXPECT_EQ(tower().m_iCurrentOrder, 11);
}

TEST_F(ClimbTower, ASweepRunsEndsAndPaysThenTheResetIsFree) {
    game.tap("m_BtnSweep");
    EXPECT_TRUE(game.sees("m_BtnSweepQuike"));
    // The remaining time is compared with itself two seconds later, which shows that it counts
    // down without a tap.
    const std::string left = game.textOf("m_TxtSweepTime");
    game.wait(2);
    EXPECT_NE(game.textOf("m_TxtSweepTime"), left);
    game.tap("m_BtnChallenge");
    EXPECT_TRUE(game.shows("Đang quét, khiêu chiến sau"));

    // Fifteen is the number of floors left to sweep, 25 less 10. The sweep must be over by the end
    // of this wait.
    game.wait(15 * 30);
    EXPECT_TRUE(game.sees("m_BtnAward.circle"));
    game.look("tower_sweep_done");
    game.tap("m_BtnAward");
    // A sweep that ran to its end is collected at price 0, unlike one finished early.
    EXPECT_THAT(server.sent<SweepClimbTowerAward>(), ElementsAre(testing::Field(&SweepClimbTowerAward::price, 0)));
    std::map<std::string, int>
        gains;  // the gain lines, "name xN", by name: each item comes once, and none with nothing
    for (const std::string& text : game.texts()) {
        // The last " x" is the mark, so a name with " x" inside it stays whole: "A xB x3" counts
        // under "A xB". Texts without the mark are passed over.
        if (const auto mark = text.rfind(" x"); mark != std::string::npos) ++gains[text.substr(0, mark)];
        EXPECT_FALSE(text.ends_with(" x0")) << text;
    }
    // An empty map would let the loop below pass with no gains shown at all.
    EXPECT_THAT(gains, testing::Not(testing::IsEmpty()));
    for (const auto& [name, lines] : gains) EXPECT_EQ(lines, 1) << name;
    EXPECT_EQ(tower().m_iCurrentOrder, 25);
    game.tap("m_BtnSure");

    EXPECT_EQ(game.textOf("m_TxtSweepTime"), "Lượt miễn phí: 1/1");
    game.tap("m_BtnReset");
    EXPECT_TRUE(game.shows("Lần cài lại này miễn phí, cài lại Trấn Hồn Tháp?"));
    game.tap("Button_3");
    EXPECT_THAT(server.sent<ResetClimbTowerOrder>(), SizeIs(1));
    EXPECT_EQ(tower().m_iCurrentOrder, 0);
    EXPECT_EQ(tower().m_iResetCount, 1);
    EXPECT_TRUE(game.sees("m_BtnSweep"));
    // After the reset no floor is cleared, so the first row is selected.
    EXPECT_EQ(g_stageData().level, getTowerList()[0].mapid);

    // The next reset of the day costs what its row says, as often as the VIP level allows.
    const int allowed = vip_config_xml_data_level(qxdata::Base().getVipLevel())->refresh_climb_tower_count;
    // The free reset was the first, so the rounds start at 2, and the one past the allowance must
    // be refused. With three allowed, rounds 2 and 3 pay and round 4 is turned away.
    for (int reset = 2; reset <= allowed + 1; ++reset) {
        // A reset puts the climb back to 0, so each round first sweeps up to the best floor, where
        // the reset is offered again.
        game.tap("m_BtnSweep");
        game.tap("m_BtnSweepQuike");
        game.tap("Button_3");
        game.tap("m_BtnSure");
        // Read after the quick finish, which has its own price, so that the difference below is
        // the reset's alone.
        const std::int64_t diamonds = qxdata::Currency().getYuanBao();
        game.tap("m_BtnReset");
        if (reset > allowed) {
            EXPECT_TRUE(game.shows("Đã hết lượt cài lại, tăng cấp VIP để có thêm lượt"));
            break;
        }
        EXPECT_TRUE(game.shows(fmt::format("Xác nhận tiêu {} KC cài lại Trấn Hồn Tháp?", towerResetPrice(reset - 1))));
        game.tap("Button_3");
        EXPECT_EQ(qxdata::Currency().getYuanBao(), diamonds - towerResetPrice(reset - 1));
        EXPECT_EQ(tower().m_iResetCount, reset);
    }
    // The free reset is counted here, and the refused one sent nothing.
    EXPECT_THAT(server.sent<ResetClimbTowerOrder>(), SizeIs(allowed));
    EXPECT_EQ(qxdata::Currency().getYuanBao(), server.count(ITEM_DIAMOND));
}

TEST_F(ClimbTower, FinishingNowSendsBackThePriceItWasShown) {
    game.tap("m_BtnSweep");
    game.tap("m_BtnSweepQuike");
    const std::vector<std::string> texts = game.texts();
    const auto question = std::ranges::find_if(texts, [](const std::string& text) {
        return text.starts_with("Cần ") && text.ends_with(" KC lập tức hoàn thành auto");
    });
    // The search result is dereferenced next, so the test must stop here if the question was not
    // shown.
    ASSERT_NE(question, texts.end());
    // The prefix is measured in bytes, as substr needs, and stoi stops at the first character
    // after the digits.
    const int price = std::stoi(question->substr(std::string_view("Cần ").size()));
    EXPECT_GT(price, 0);
    // Building the sentence again from the number proves that nothing else stands between the two
    // ends matched above.
    EXPECT_EQ(*question, fmt::format("Cần {} KC lập tức hoàn thành auto", price));
    game.tap("Button_3");
    EXPECT_THAT(server.sent<SweepClimbTowerAward>(), ElementsAre(testing::Field(&SweepClimbTowerAward::price, price)));
    EXPECT_EQ(tower().m_iCurrentOrder, 25);
    EXPECT_EQ(tower().m_iSweepEndTime, 0);
}

// On the sixth of the new server's seven days, whose goals count the floors of the tower.
class TowerGoals : public GameTest {
protected:
    TowerGoals() {
        // Five full days back makes today the sixth, as the day of creation is the first. The edit
        // comes before the login, so the client loads a role of that age.
        server.edit([](localserver::Session& s) { s.role().createTime = s.now() - 5 * SECONDS_PER_DAY; });
        game.login();
        sendMessage(GetAllActiveInfo{});
        // Leaves time for the answer to arrive before a test reads the goals.
        game.wait(1);
    }
};

// The veteran stands on floor 10 of a best of 25: the goals up to 25 floors are reached.
TEST_F(TowerGoals, CountTheBestFloorEverCleared) {
    // Goals above the current floor are where the two records differ: one for 20 floors is reached
    // by the best of 25 but not by the climb at 10. Without such a goal the test could not tell
    // which record is counted.
    int aboveTheClimb = 0;
    for (const SevenDayRowKey& key : qxdata::Base().getVecActivityIds().sevenday_list) {
        const GoalTask& task = *sevenDayTask(key.id, key.index);
        if (task.type != GOAL_TOWER_FLOOR) continue;
        aboveTheClimb += task.climb_tower_order > tower().m_iCurrentOrder;
        const bool reached = task.climb_tower_order <= tower().m_iMaxOrder;
        EXPECT_EQ(getSevendayBtnState(task.day, task.tab, key.id, key.index) == SevenDayState::Waiting, reached)
            << task.title;
    }
    EXPECT_GT(aboveTheClimb, 0);
}

using TowerPanelRules = WithTables;

TEST_F(TowerPanelRules, FollowTheRecordAlone) {
    constexpr Timestamp NOW = 1'800'000'000;
    // A record begins with the current and the best floor and ends with the time the sweep ends, 0
    // for none. Standing at the best floor outranks an end still ahead. An end equal to NOW is
    // already done, while NOW + 1 is still sweeping.
    const struct {
        ClimbTowerBlock tower;
        TowerPanel panel;
    } cases[] = {
        {{0, 0, 0, 0}, TowerPanel::AtBestFloor},    {{25, 25, 1, NOW + 60}, TowerPanel::AtBestFloor},
        {{10, 25, 0, 0}, TowerPanel::ReadyToSweep}, {{10, 25, 0, NOW + 1}, TowerPanel::Sweeping},
        {{10, 25, 0, NOW}, TowerPanel::SweepDone},
    };
    for (const auto& [tower, panel] : cases) EXPECT_EQ(towerPanelOf(tower, NOW), panel) << tower.m_iSweepEndTime;
    // The argument is the number of resets already made, so 0 gives the price of the first one,
    // which is free.
    EXPECT_EQ(towerResetPrice(0), 0);
    EXPECT_EQ(towerResetPrice(3), 450);
    EXPECT_EQ(towerResetPrice(4), 0);
}

}  // namespace
