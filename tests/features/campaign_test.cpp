/*
 * Plays campaign levels through their screens and compares what the client shows with the server's
 * counts and the requests it received. The fixture cuts a run into steps that follow one another:
 * openMap(), openPanel(), the taps that start the fight, watchBattle() and leaveResult(). One test
 * logs out and in again, to tell what was saved from what the client merely remembered.
 * NewCampaign takes the same steps with another account.
 */
#include "base/item_type.h"
#include "desktop/battle/desktop_battle.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/jump_ids.h"
#include "routes/login.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/stages.h"
#include "widgets/team_upgrade.h"

// The campaign as a player goes through it, from the city and back.
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* BACK = "Button_27";

class Campaign : public GameTest {
protected:
    explicit Campaign(const std::string& account = "stocked") : GameTest(account) { game.login(); }

    void openMap() {
        game.tap("stage_mask");
        game.wait(2);
    }

    void openPanel(int level) {
        const std::string button = "button_level_" + std::to_string(level);
        // Scrolled to first, since a level's button may lie outside the visible part of the map.
        game.scrollTo(button);
        game.tap(button);
    }

    void tapHero(int id) {
        game.scrollTo("hero_" + std::to_string(id));
        game.tap("hero_" + std::to_string(id));
    }

    // Skips any story and confirms any new level, up to the result screen.
    void watchBattle() {
        // Gives up after 60 rounds of a second without failing by itself, so a battle that hangs
        // shows in the caller's next step or check.
        for (int second = 0; second < 60 && !game.sees("button_exit"); ++second) {
            if (game.canTap("btn_pass")) {
                ++storiesRead;
                game.tap("btn_pass");
            }
            game.wait(1);
        }
        // Leaves time for the level-up popup, which has to be closed before the result can be
        // left.
        game.wait(6);
        if (game.find<TeamUpgrade>()) game.tap("btn_close");
    }

    void leaveResult() {
        game.tap("button_exit");
        game.wait(3);
    }

    // Counted so that a test can prove that a story was shown and not just skipped over in
    // silence.
    int storiesRead = 0;
};

class NewCampaign : public Campaign {
protected:
    NewCampaign() : Campaign("new") {}
};

TEST_F(Campaign, AnEditedTeamWinsALevelAndEverythingOutlastsARestart) {
    constexpr int level = 265;
    // The line-up expected after the edits below: 35 is tapped out, 24 is tapped in, and the drag
    // leaves 10 in second place.
    const LineUp team{12, 10, 23, 30, 24};
    openMap();
    openPanel(level);
    game.tap("button_fight_ready");
    tapHero(35);
    tapHero(24);
    game.dragFrom(game.find("slot_10")->worldBox().center(), {-99, 0});
    game.tap("Button_wushen_select");
    game.tap("wushen_select_2");
    // Read before the fight starts, as the fight changes both.
    const std::int64_t energy = qxdata::Currency().getEnergy(), exp = qxdata::Base().getExp();
    game.tap("button_fight");
    watchBattle();
    leaveResult();

    // All the edits go out in one request: the five heroes in order, then the 2 picked with
    // wushen_select_2.
    EXPECT_THAT(server.sent(CHANGE_LAND_TEAM_MEMBER), ElementsAre(json("[[12, 10, 23, 30, 24], 2]")));
    EXPECT_THAT(server.sent(FIGHT_LEVEL_GIFT), SizeIs(1));
    EXPECT_EQ(qxdata::Currency().getEnergy(), energy - level_xml_data(level)->consume);
    for (const ItemTriple& drop : g_levelWinGift()) EXPECT_EQ(getPropNumber(drop), server.count(drop.type, drop.id));
    game.look("campaign/after_victory");
    // Kept to compare with the record after the new login, as the number of stars is not fixed
    // here.
    const int stars = qxdata::Stage().getStage(level).getStar();
    EXPECT_TRUE(game.find("button_level_265")->getParent()->child("starbg.im_star1")->isVisible());
    EXPECT_FALSE(game.find("button_level_266")->isGrey());

    game.tap(BACK);
    // Children of the city's panel carry the hero's id as their tag, so this tells that the new
    // line-up reached the city.
    EXPECT_TRUE(game.find("run_panel")->getChildByTag(24));
    EXPECT_FALSE(game.find("run_panel")->getChildByTag(35));

    // Whatever is checked from here on has to survive the logout and come back with the login.
    routes::login::gameLogout();
    game.wait(2);
    game.login();
    EXPECT_EQ(qxdata::Teams().getLand(), team);
    EXPECT_EQ(qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID, 2);
    EXPECT_EQ(qxdata::Base().getExp(), exp + level_xml_data(level)->bonus_exp);
    openMap();
    EXPECT_EQ(qxdata::Stage().getStage(level).getStar(), stars);
    EXPECT_TRUE(qxdata::Stage().getStage(level + 1).isMaxLevel());
}

TEST_F(Campaign, ADefeatIsRetriedWithTheSameRequestAndLeftWithoutAResult) {
    // Makes the battle a loss whatever the team is worth.
    desktopBattle().forcedWin = false;
    game.jump(JUMP_TYPE_BATTLE_READY, {.level = 10161});
    game.wait(2);
    game.tap("button_fight_ready");
    game.tap("button_fight");
    watchBattle();
    game.tap("button_replay");
    game.wait(2);
    // Pauses twice: the first pause must let the battle go on, the second leaves it before it has
    // a result.
    for (const char* button : {"btn_pause", "bt_continue", "btn_pause", "bt_exit"}) {
        game.tap(button);
        game.wait(3.5);
    }

    // One request for the first fight and one for the replay, with the same body.
    EXPECT_THAT(server.sent(FIGHT_LEVEL), ElementsAre(json("[10161]"), json("[10161]")));
    EXPECT_THAT(server.sent(FIGHT_LEVEL_GIFT), IsEmpty());
    EXPECT_TRUE(game.canTap("button_level_10161"));
    // Two fights were started and none was won, and 3 tries are left.
    EXPECT_EQ(qxdata::Stage().getStage(10161).getRestTimes(), 3);
}

TEST_F(NewCampaign, ANewPlayerClearsTheFirstChapterAndSweepsItForOneLevelUpPopup) {
    openMap();
    game.look("campaign/first_map");
    for (int level = 1; level <= 4; ++level) {
        if (level == 4) game.look("campaign/boss_bubble");
        openPanel(level);
        game.tap("button_fight_ready");
        if (level == 1) game.look("campaign/first_editor");
        game.tap("button_fight");
        watchBattle();
        // Stops here on a loss, because the following levels build on this one.
        ASSERT_TRUE(qxdata::Stage().getStage(level).isPassed()) << level;
        leaveResult();
    }
    EXPECT_GT(storiesRead, 0);
    game.tap("btn_ok");
    game.wait(1);
    game.tap("next_bt");
    EXPECT_EQ(g_stageData().chapter, 2);

    // Ten tokens for the sweep of ten below.
    server.edit([](localserver::Session& s) { s.grant(ItemTriple{ITEM_SWEEP_TOKEN, 0, 10}); });
    const int levelBefore = qxdata::Base().getLevel();
    game.tap("last_bt");
    openPanel(1);
    game.tap("Button_11_0");
    game.tap("btn_sweep_10");
    // The sweep must gain two levels or more, or the single popup checked next would prove nothing
    // about merging them.
    EXPECT_GE(qxdata::Base().getLevel(), levelBefore + 2);
    EXPECT_THAT(game.findAll<TeamUpgrade>(), SizeIs(1));
    EXPECT_EQ(qxdata::Currency().getEnergy(), server.count(ITEM_ENERGY));
}

}  // namespace
