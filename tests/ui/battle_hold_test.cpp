#include "desktop/battle/desktop_battle.h"
#include "engine/director.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "protocol/guild.h"
#include "protocol/jump_ids.h"
#include "protocol/team_war.h"
#include "routes/buy_resource.h"
#include "routes/city.h"
#include "routes/fight_manager.h"
#include "routes/pay.h"
#include "routes/tasks.h"
#include "support/game_test.h"
#include "tables/stages.h"
#include "ui/ui_manager.h"

namespace {

namespace UIManager = helper::UIManager;

constexpr int STAGE = 41;

class BehindABattle : public GameTest {
protected:
    BehindABattle() { game.login(); }

    // Won, so that it ends in the victory, whose way out leads to the stage map.
    const Scene* startStage() {
        desktopBattle().forcedWin = true;
        g_stageData() = {.level = STAGE, .chapter = chapterIDByCounting(STAGE)};
        startFight(BattleKind::Normal, FightLevel{.levelId = STAGE});
        game.wait(1.5);
        return director::runningScene();
    }

    void leaveAtTheVictory() {
        game.wait(LONGEST_BATTLE + 4);
        game.tap("button_exit");
        game.wait(1);
    }
};

// What asks for the game's scene while a battle runs leaves the battle on: a screen or the marquee waits behind it and
// shows when the battle leads back, a jump or a sweep to the city is the way out's to make.
TEST_F(BehindABattle, NothingThatAsksForTheGameSceneEndsTheBattle) {
    const struct {
        const char* asks;
        std::function<void(ServerControl&)> ask;
        std::string_view waiting;  // the screen that shows after the battle, if any
    } cases[] = {
        {"a route", [](ServerControl&) { routes::tasks::openTasks(); }, "Task_Layer"},
        {"the marquee", [](ServerControl&) { routes::city::showMarquee(); }, screen_names::notice},
        {"a jump", [](ServerControl&) { routes::city::jumpToUI(JUMP_TYPE_TEAMWAR); }, {}},
        {"an answer that jumps", [](ServerControl& s) { s.push<JoinTeam>(); }, {}},
        {"an answer that sweeps to the city", [](ServerControl& s) { s.push<JoinGuild>(); }, {}},
    };
    for (const auto& [asks, ask, waiting] : cases) {
        SCOPED_TRACE(asks);
        const Scene* battle = startStage();
        ask(server);
        game.wait(1);
        EXPECT_EQ(director::runningScene(), battle);
        EXPECT_TRUE(game.sees("btn_pause"));
        leaveAtTheVictory();
        EXPECT_TRUE(game.sees("GameStageScene"));
        EXPECT_FALSE(game.sees("TeamWarLayer"));
        if (!waiting.empty()) {
            const Node* screen = UIManager::getLayer(waiting);
            EXPECT_TRUE(screen && screen->isRunning());
        }
        game.jump(JUMP_TYPE_MAIN);
    }
}

// A dialog shown over a battle (as a late refusal offers a purchase) shows over it and closes back to it. The pay
// screen, whose way back leads to the city and which would wait behind the battle unseen, it does not offer.
TEST_F(BehindABattle, ADialogOverTheBattleClosesBackToItAndOffersNoPayScreen) {
    startStage();
    routes::buy_resource::createBuyResource(BUY_RESOURCE_MONEY);
    game.look("battle_top_up");
    EXPECT_TRUE(game.shows("Không đủ KC."));
    EXPECT_FALSE(game.sees("Panel_7.Button_5"));
    game.tap("\"Đóng\"");
    EXPECT_FALSE(UIManager::getLayer("curreny_common_layer"));
    EXPECT_TRUE(game.canTap("btn_pause"));
    routes::buy_resource::createBuyResource(BUY_RESOURCE_ENERGY);
    routes::buy_resource::showNotEnoughVipLevel();
    game.wait(0.5);
    game.look("battle_buy_limit");
    EXPECT_FALSE(game.sees("Panel_6.Button_5"));
    game.tap("\"Đóng\"");
    EXPECT_TRUE(game.canTap("btn_pause"));
}

// A screen asked for over a battle whose way back leads to the city waits behind the battle and not over it, where it
// had none.
TEST_F(BehindABattle, AScreenWhoseWayBackLeadsToTheCityWaitsBehindTheBattle) {
    const Scene* battle = startStage();
    routes::pay::openPayLayer();
    game.wait(0.5);
    EXPECT_EQ(director::runningScene(), battle);
    EXPECT_TRUE(game.canTap("btn_pause"));
    const Node* pay = UIManager::getLayer("PAY_LAYER");
    ASSERT_TRUE(pay);
    EXPECT_FALSE(pay->isRunning());
    leaveAtTheVictory();
    EXPECT_TRUE(game.sees("GameStageScene"));
    game.tap("cover");  // the black market's notice
    game.tap("Button_27");
    game.wait(1);
    const Node* city = UIManager::getLayer(screen_names::mainCity);
    EXPECT_TRUE(city && city->isShown());
    EXPECT_FALSE(UIManager::getLayer("PAY_LAYER"));
}

// A victory's own screens stay over the battle, and a second battle drops what waited behind the first.
TEST_F(BehindABattle, ANewBattleDropsWhatWaitedBehindTheLastOne) {
    startStage();
    routes::tasks::openTasks();
    const Weak<Node> tasks = UIManager::getLayer("Task_Layer");
    ASSERT_TRUE(tasks);
    EXPECT_FALSE(tasks->isRunning());
    startStage();
    EXPECT_FALSE(tasks);
    leaveAtTheVictory();
    EXPECT_TRUE(game.sees("GameStageScene"));
    EXPECT_FALSE(UIManager::getLayer("Task_Layer"));
}

}  // namespace
