/*
 * Plays the arena through its screens, with battles of a chosen outcome, and checks ranks, fights
 * left, cooldown, sweep and popups against the labels, the client's data and the requests sent. A
 * second fixture sends a new player up the ladder with no outcome forced. The remaining tests call
 * the rules directly: record diamonds, fight ages, tip placement and the new best display.
 */
#include "features/arena/arena_layer.h"

#include <fmt/format.h>

#include "base/item_type.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "desktop/options.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "features/arena/arena_screens.h"
#include "features/arena/new_best.h"
#include "localserver/heroes.h"
#include "player/currency.h"
#include "player/modes/pvp.h"
#include "protocol/arena.h"
#include "protocol/jump_ids.h"
#include "routes/arena.h"
#include "routes/login.h"
#include "support/game_test.h"
#include "tables/arena.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

// The veteran stands at 1480 with 7 fights left; its best rank is 1320.
class Arena : public GameTest {
protected:
    Arena() {
        game.login();
        game.jump(JUMP_TYPE_PVP);
        game.wait(1);
    }

    // Reads the rank from the card's label, so the arena must be on screen; stoi throws if the
    // label doesn't start with a number.
    int enemyRank(int position) { return std::stoi(game.textOf("enemy_" + std::to_string(position) + ".rank")); }

    void fightFirstEnemy(bool win) {
        // The outcome is set before the fight starts. The card's button opens the line-up, where
        // button_fight begins the battle; after the longest battle and the exit the player is back
        // in the arena.
        desktopBattle().forcedWin = win;
        game.tap("enemy_1.btn_fight");
        game.tap("button_fight");
        game.wait(LONGEST_BATTLE + 4);
        game.tap("button_exit");
        game.wait(1);
    }
};

TEST_F(Arena, AWinAboveTheBestRankClimbsAndShowsItsPopupWhenTheArenaOpensAgain) {
    game.look("arena_main");
    EXPECT_EQ(game.textOf("times"), "7/10");
    EXPECT_EQ(game.textOf("center.rank"), "1480");
    // Rank and name are read before the fight, because the win gives the player this rank and the
    // cards may change with it.
    const int above = enemyRank(1);
    const std::string name = game.textOf("enemy_1.name");
    EXPECT_TRUE(game.sees("enemy_1.marker"));
    EXPECT_FALSE(game.sees("enemy_1.btn_sweep"));  // the first always offers a fight

    fightFirstEnemy(true);
    ASSERT_TRUE(game.sees("PVPMainLayer"));
    EXPECT_EQ(game.textOf("center.rank"), std::to_string(above));
    game.look("arena_new_best");
    EXPECT_EQ(game.textOf("curr_rank"), std::to_string(above));
    // The popup sets the new rank against the best one before it, 1320, and by then the flag that
    // asked for the popup is off again.
    EXPECT_EQ(game.textOf("history_rank"), "1320");
    EXPECT_FALSE(qxdata::HistoryMaxScore().getIsOpenHistoryMaxLayer());
    EXPECT_EQ(qxdata::Currency().getBrand(), server.count(ITEM_BRAND));
    game.tap("btn_close");

    game.tap("btn_record");
    game.wait(1);
    game.look("arena_records");
    EXPECT_TRUE(game.shows(name));
    // The history is asked for once in the whole test, by the record button.
    EXPECT_THAT(server.sent<GetPvpFightHistory>(), SizeIs(1));
}

TEST_F(Arena, AJumpElsewhereClosesTheNewBestPopup) {
    fightFirstEnemy(true);
    ASSERT_TRUE(game.sees("HistoryMaxScore.center"));
    game.jump(JUMP_TYPE_HONOR);
    game.wait(1);
    EXPECT_FALSE(game.sees("HistoryMaxScore.center"));
    // The tab can be tapped, so nothing of the popup is left lying over the new screen.
    EXPECT_TRUE(game.canTap("tab_2"));
}

TEST_F(Arena, ALossStartsTheCountdownThatTheCooldownPurchaseEnds) {
    fightFirstEnemy(false);
    game.wait(10);
    EXPECT_TRUE(game.sees("cd_panel"));
    // The cooldown runs 120 seconds from the last fight. With 95 seconds left the label reads
    // 01:35.
    const std::int64_t left = qxdata::PVP().getLastFightTimeStamp() + 120 - getServerTime();
    EXPECT_EQ(game.textOf("cd_panel.cd_time"), fmt::format("{:02}:{:02}", left / 60, left % 60));
    // During the cooldown this button offers the purchase. Once that is made, the same button
    // opens the line-up again.
    game.tap("enemy_1.btn_fight");
    game.look("arena_cooldown_purchase");
    game.tap("Button_4");
    game.wait(1.5);
    EXPECT_FALSE(game.sees("cd_panel"));
    game.tap("enemy_1.btn_fight");
    EXPECT_TRUE(helper::UIManager::getLayer("PVP_EDIT"));
}

TEST_F(Arena, ASweepOfAWeakerOpponentBelowPaysAtOnceAndARefusedOneFreesItsButton) {
    ASSERT_TRUE(game.sees("enemy_5.btn_sweep"));
    // The refusal hits the first sweep alone. Its button must be enabled again after the message
    // is closed, or the second sweep could not be tapped.
    server.refuseNext(FIGHT_PVP, PVP_FIGHT_IN_CD);
    game.tap("enemy_5.btn_sweep");
    game.tap("Button_3");
    EXPECT_TRUE(game.find<Button>("enemy_5.btn_sweep")->isEnabled());

    game.tap("enemy_5.btn_sweep");
    game.wait(1);
    game.look("arena_sweep_reward");
    // One fight is gone, 7 to 6, though two sweeps were tried: the refused one cost nothing and
    // sent no result.
    EXPECT_EQ(game.textOf("times"), "6/10");
    EXPECT_THAT(server.sent<ArenaResult>(), SizeIs(1));
    EXPECT_EQ(qxdata::Currency().getBrand(), server.count(ITEM_BRAND));
}

TEST_F(Arena, OtherOpponentsAreAskedForAndTheStoreLeadsBack) {
    // Forgets what opening the arena sent, so that the single request counted below is that of the
    // change button.
    server.forgetRequests();
    game.tap("btn_change");
    EXPECT_THAT(server.sent<ChangePvpEnemy>(), SizeIs(1));
    game.tap("btn_store");
    EXPECT_TRUE(helper::UIManager::getLayer("Shop_Layer"));
    game.back();
    EXPECT_FALSE(helper::UIManager::getLayer("Shop_Layer"));
    EXPECT_TRUE(game.canTap("enemy_1.btn_fight"));
}

TEST_F(Arena, WithoutFightsEveryButtonOffersMoreFights) {
    qxdata::PVP().setCurrentTimes(0);  // as a purchase elsewhere tells it
    game.wait(0.5);
    EXPECT_EQ(game.textOf("times"), "0/10");
    EXPECT_TRUE(game.sees("btn_buy_times"));
    // With no fights left the card's button leads to the purchase, and the line-up must not open.
    game.tap("enemy_2.btn_fight");
    EXPECT_TRUE(game.sees("Button_4"));
    EXPECT_FALSE(helper::UIManager::getLayer("PVP_EDIT"));
}

TEST_F(Arena, ATwoWordNameStaysOnOneLineOfItsCard) {
    Text* name = game.find<Text>("enemy_1.name");
    // The name has a space, where a line could break. The wait lets the text be laid out before
    // its lines are counted.
    name->setString("Trương Phong");
    game.wait(0.5);
    EXPECT_THAT(name->caption().lineTexts(), SizeIs(1));
}

TEST_F(Arena, TheRulesListTheDailyRewardsAndTheTipStaysInside) {
    game.tap("btn_rule");
    game.look("arena_rules");
    EXPECT_TRUE(game.shows("Thưởng XH kỷ lục:"));
    game.tap("btn_close");

    OpponentRecord enemy{.name = "Chu Dũng", .level = 52, .fight = 74102, .rank = 1186, .score = 320, .win_times = 40};
    enemy.team.push_back({.id = 28, .color = 5, .star = 4, .level = 60});
    // The point lies near the corner of the design area, where an unmoved tip would stick out.
    routes::arena::showEnemyTip(enemy, {950, 630});
    game.look("arena_enemy_tip");
    EXPECT_TRUE(helper::UIManager::getLayer("PVP_ENEMY_TIP"));
    game.tap("cover");
    EXPECT_FALSE(helper::UIManager::getLayer("PVP_ENEMY_TIP"));
}

// A new player as the stage that opens the arena leaves one: level 9, the lead hero at level 8 and alone in the team.
class NewcomersArena : public GameTest {
protected:
    NewcomersArena() : GameTest(optionsFor("new")) {
        // The first login brings the new player into being on the server. The edit is made while
        // logged out, and the second login loads the changed levels.
        game.login();
        routes::login::gameLogout();
        game.wait(2);
        server.edit([](localserver::Session& s) {
            s.role().level = 9;
            localserver::recruitedHero(s, localserver::leadCardOf(s)).m_iLevel = 8;
        });
        game.login();
        game.jump(JUMP_TYPE_PVP);
        game.wait(1);
    }
};

// Returns the rank the opponent held before the fight, since the cards are different afterwards.
// No win is forced, so the newcomer's own team has to beat the opponent.
TEST_F(NewcomersArena, TheBottomOfTheLadderAndTheNearestRivalAboveItCanBeBeatenWithoutHelp) {
    const auto fightTheLowest = [this] {
        const std::string rank = game.textOf("enemy_5.rank");
        game.tap("enemy_5.btn_fight");
        game.tap("button_fight");
        game.wait(LONGEST_BATTLE + 4);
        game.tap("button_exit");
        game.wait(1);
        // The popup comes only with a new best, so its close button is tapped just when it is
        // there.
        if (game.canTap("btn_close")) game.tap("btn_close");  // a new best
        return rank;
    };
    // The first win takes the bottom rank, 5000. The lowest card is then the nearest rival above,
    // and beating it gives the player that rank.
    EXPECT_EQ(fightTheLowest(), "5000");
    EXPECT_EQ(game.textOf("center.rank"), "5000");
    const std::string above = fightTheLowest();
    EXPECT_EQ(game.textOf("center.rank"), above);
}

class ArenaRules : public WithTables {};

TEST_F(ArenaRules, TheRecordMarkerSumsTheRowsBetweenTheOpponentAndTheBestRank) {
    const std::vector<RankRecordRow>& rows = getPvpRankreward();
    // The sums below read indexes 195 and 196, so the table must have all 197 rows first.
    ASSERT_THAT(rows, SizeIs(197));
    std::int64_t lastRowsTwo = rows[195].amount + rows[196].amount;
    EXPECT_EQ(getPvpRecordDiamonds(0, rows[195].min), lastRowsTwo);  // no best rank counts as row 198
    // The sum runs from the opponent's row up to, but without, the row of the best rank: rows 28
    // and 29 count, 30 does not.
    EXPECT_EQ(getPvpRecordDiamonds(rows[30].min, rows[28].min), rows[28].amount + rows[29].amount);
    // An opponent at the best rank or below it brings no record, and so no value rather than 0.
    EXPECT_EQ(getPvpRecordDiamonds(1320, 1320), std::nullopt);
    EXPECT_EQ(getPvpRecordDiamonds(1320, 1400), std::nullopt);
    EXPECT_EQ(getPvpRecordDiamonds(0, rows.back().max + 1), std::nullopt);  // in no row
}

class ArenaTexts : public GameTest {};

TEST_F(ArenaTexts, AFightsAgeIsInWholeMinutesHoursOrDays) {
    // Each pair sits on both sides of a change of unit or number. Parts are cut off, not rounded:
    // 119 seconds is 1 minute, 86399 is 23 hours.
    const std::pair<std::int64_t, const char*> cases[] = {{119, "1 phút trước"},   {120, "2 phút trước"},
                                                          {3599, "59 phút trước"}, {3600, "1 giờ trước"},
                                                          {86399, "23 giờ trước"}, {86400, "1 ngày trước"}};
    for (const auto& [ago, text] : cases) EXPECT_EQ(PVPRecordLayer::ageOf(getServerTime() - ago), text) << ago;
}

TEST_F(ArenaRules, TheTipIsKeptInsideTheDesignArea) {
    // The tip's point stays between 167 and 793 across and between 155 and 485 in height, which
    // leaves equal margins in 960 by 640. A point already inside is not moved.
    EXPECT_EQ(PVPEnemyTipLayer::placeInside({950, 630}), (Vec2{793, 485}));
    EXPECT_EQ(PVPEnemyTipLayer::placeInside({100, 100}), (Vec2{167, 155}));
    EXPECT_EQ(PVPEnemyTipLayer::placeInside({480, 320}), (Vec2{480, 320}));
}

TEST_F(ArenaRules, ANewBestShowsTheRankBeforeAsFiveThousandAndOneWhenThereWasNone) {
    // A highest rank of 0 means none yet and is shown as 5001, one below the last place, so that
    // reaching 5000 still reads as a climb.
    const ArenaResult::Reply result{.m_iSelfRank = 5000, .m_iHighestPVPRank = 0, .m_iAwardYuanBaoAmount = 12};
    const HistoryMaxDisplay shown = HistoryMaxScoreController::convertPvpData(result);
    EXPECT_EQ(shown.historyRank, 5001);
    EXPECT_EQ(shown.currRank, 5000);
    EXPECT_EQ(shown.gainNum, 12);
}

}  // namespace
