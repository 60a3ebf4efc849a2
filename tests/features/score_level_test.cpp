/*
 * Drives the festival's score-level screen through its widgets and checks what the player sees,
 * which requests reach the local server and what the player data hold afterwards. The fixture
 * moves the server clock before it logs in, then opens the festival, so a test starts on the score
 * tab. Rows are found by level ids taken from the tables, so most expectations follow the table
 * data. Some tests write the state that battles share, the win-gift list and the stage data, to
 * play the part of an earlier battle or a turned map.
 */
#include "protocol/score_level.h"
#include "base/game_constants.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/widgets/button.h"
#include "engine/window.h"
#include "features/festival/score_levels/integral_activity_layer.h"
#include "host/device_store.h"
#include "player/events/festivals.h"
#include "player/stage_context.h"
#include "protocol/festival_events.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "tables/activity/score_events.h"
#include "tables/stage_ids.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The week of the sample world in which the score levels are the festival.
constexpr std::int64_t SCORE_WEEK = TEST_START_TIME - 7 * SECONDS_PER_DAY;

// Addresses a row by its level's id and not by its place in the list: for id 12 and "btn_sweep"
// the path is "level_12.btn_sweep".
std::string levelPath(int level, std::string_view child) {
    return "level_" + std::to_string(level) + "." + std::string(child);
}

// The veteran has fought the first score level and the first challenge, and has 160 points.
class ScoreLevels : public GameTest {
protected:
    // The offset comes to minus seven days and must be set before the login, so that the session
    // begins in the score week. The tap comes last because the festival's entry is there once the
    // player is logged in.
    ScoreLevels() {
        server.local().clockOffset = SCORE_WEEK - TEST_START_TIME;
        game.login();
        game.tap("holiday");
    }

    // Takes the first row of the table, which therefore must not be empty.
    int first() const { return getScoreLevelInfo().front().level_id; }
};

TEST_F(ScoreLevels, TheScoreTabListsItsLevelsAndASweepPaysTheScore) {
    game.look("festival/score_levels");
    EXPECT_EQ(game.textOf("text_title"), "Ải Điểm");
    EXPECT_EQ(game.textOf("text_score"), "160");
    EXPECT_EQ(game.textOf(levelPath(first(), "text_score")), "x" + std::to_string(getScoreLevelInfo().front().score));
    // Read before the sweep, because the tap itself spends a fight and the check below needs the
    // count from before it.
    const int left = qxdata::ScoreLevel().getFightTimes();
    game.tap(levelPath(first(), "btn_sweep"));
    EXPECT_THAT(server.sent<ScoreLevelFightSweep>(),
                ElementsAre(testing::Field(&ScoreLevelFightSweep::levelId, first())));
    EXPECT_TRUE(game.shows("Quét thành công"));
    EXPECT_EQ(qxdata::ScoreLevel().getFightTimes(), left - 1);
    EXPECT_EQ(game.textOf("text_score"), std::to_string(160 + getScoreLevelInfo().front().score));
}

TEST_F(ScoreLevels, ASweepBelowItsCountOnlyTellsHowManyFightsItNeeds) {
    // The notice joins the count and the words without spaces: a pre_fight_count of 3 is told as
    // "Trong ngày vượt ải3lần, sẽ mở".
    const ScoreLevelStage& second = getScoreLevelInfo()[1];
    game.tap(levelPath(second.level_id, "btn_sweep"));
    EXPECT_TRUE(game.shows("Trong ngày vượt ải" + std::to_string(second.pre_fight_count) + "lần, sẽ mở"));
    // The refusal comes from the game itself, so nothing may have been sent.
    EXPECT_THAT(server.sent<ScoreLevelFightSweep>(), SizeIs(0));
}

TEST_F(ScoreLevels, WithoutFightsEitherButtonOffersMoreAndABoughtFightCounts) {
    // The score stays at the fixture's 160. The fields not named here keep their defaults, and the
    // test relies on these leaving no fights.
    server.edit(
        [](localserver::Session& s) { s.push<ScoreLevelBaseInfoNotice>({{.m_iActivityID = 1, .m_iScore = 160}}); });
    game.wait(1);
    game.tap(levelPath(first(), "btn_challenge"));
    EXPECT_TRUE(game.sees("Button_4"));
    game.tap("Button_4");
    EXPECT_EQ(qxdata::ScoreLevel().getBuyFightTimes(), 1);
    EXPECT_EQ(game.textOf("text_left"), std::to_string(qxdata::ScoreLevel().getFightTimes()));
}

// A score level's battle has no drops of its own, so it must not be handed those of the battle before.
TEST_F(ScoreLevels, AScoreLevelBattleStartsWithoutTheDropsOfTheBattleBefore) {
    // Without a leftover gift here, the emptiness check below would hold even if nothing cleared
    // the list.
    g_levelWinGift() = {{3, 3001, 7}};
    game.tap(levelPath(first(), "btn_challenge"));
    ASSERT_TRUE(game.sees("button_fight"));
    // Has to be set before the fight is tapped, so that the battle started by the tap ends in a
    // win.
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    ASSERT_THAT(server.sent<ScoreLevelFightStart>(), SizeIs(1));
    // Checked before the battle is played out, so it judges the list as the battle begins.
    EXPECT_THAT(g_levelWinGift(), testing::IsEmpty());
    game.wait(LONGEST_BATTLE + 4);
    game.tap("button_exit");
    game.wait(1);
    EXPECT_TRUE(game.sees("text_score"));
}

// The stage map, turned while the requests are under way, sets a chapter of its own.
TEST_F(ScoreLevels, ABattleAskedForBeforeTheStageMapWasTurnedFightsItsOwnLevel) {
    // Writes the chapter and the mode but leaves the level as it is.
    const auto turnTheMap = [] { g_stageData().chapter = 1, g_stageData().mode = STAGE_MODE_NORMAL; };
    game.tap(levelPath(first(), "btn_challenge"));
    // The battle sends two requests in turn, the team and then the start. The hold moves from the
    // first to the second, so the map can be turned once while each reply is awaited.
    server.holdReplies(CHANGE_LAND_TEAM_MEMBER);
    game.tap("button_fight");
    turnTheMap();
    server.holdReplies(SCORELEVEL_FIGHT_START);
    game.wait(0.5);
    ASSERT_THAT(server.sent<ScoreLevelFightStart>(), SizeIs(1));
    turnTheMap();
    server.release();
    game.wait(0.5);
    // The second turn left chapter 1 behind, so this value must have been set again after the last
    // reply came.
    EXPECT_EQ(g_stageData().chapter, chapter_guild_boss_id);
    EXPECT_EQ(g_stageData().level, first());
}

TEST_F(ScoreLevels, TheChallengeTabShowsItsLocksAndItsBadgeStaysUntilTheNextRedraw) {
    // Resets what the device remembers, so that an earlier visit cannot keep the badge from
    // showing.
    deviceStore().setInteger("enter_challenge_time", 0);
    game.tap("btn_tab_2");
    game.look("festival/score_challenges");
    EXPECT_EQ(game.textOf("text_title"), "Khiêu chiến ải");
    EXPECT_TRUE(game.sees("btn_tab_2.circle"));
    const ScoreLevelStage& last = getFightLevelInfo().back();
    EXPECT_TRUE(game.sees(levelPath(last.level_id, "lock")));
    EXPECT_TRUE(game.sees(levelPath(getFightLevelInfo().front().level_id, "img_end")));
    game.tap("btn_tab_2");
    EXPECT_FALSE(game.sees("btn_tab_2.circle"));
}

// How strongly a node's drawing shows: the sum, over the window, of how far each pixel changes when it is hidden.
std::int64_t inkOf(Node& node) {
    const art::Pixels shown = captureFrame();
    // The node has to be visible beforehand, and nothing else may move between the two frames, or
    // that movement would be counted as well.
    node.setVisible(false);
    const art::Pixels bare = captureFrame();
    node.setVisible(true);
    std::int64_t sum = 0;
    // A pixel takes four bytes and the fourth, its alpha, is skipped. A change from (200, 180, 90)
    // to (190, 180, 100) adds 10 + 0 + 10 = 20.
    for (std::size_t at = 0; at < shown.rgba.size(); ++at)
        if (at % 4 != 3) sum += std::abs(shown.rgba[at] - bare.rgba[at]);
    return sum;
}

// A locked row's lid keeps what it covers faint, so that its lock and its message read alone over the row's score.
TEST_F(ScoreLevels, ALockedRowsLidKeepsItsScoreFaintUnderTheMessage) {
    game.tap("btn_tab_2");
    const int open = getFightLevelInfo().front().level_id, locked = getFightLevelInfo().back().level_id;
    ASSERT_TRUE(game.sees(levelPath(locked, "lock")));
    ASSERT_FALSE(game.sees(levelPath(open, "lock")));
    const double bare = inkOf(*game.find<Node>(levelPath(open, "text_score")));
    // The measure sees the window alone: a row scrolled out of it would give 0 and pass without
    // proving anything.
    game.scrollTo(levelPath(locked, "text_score"));
    const double underLid = inkOf(*game.find<Node>(levelPath(locked, "text_score")));
    // If the open row's score measures 40000, the covered one must stay under 10000.
    EXPECT_LT(underLid, bare / 4);
}

TEST_F(ScoreLevels, AScoreBoxIsClaimedOnceAndMovesToTheEnd) {
    game.tap("btn_reward");
    game.look("festival/score_boxes");
    const std::vector<ScoreLevelReward>& boxes = getScoreLevelRewardInfo();
    const int second = boxes[1].reward_id;
    // The progress is left open and the target is fixed: with a target of 100, both "(100/100)"
    // and "(160/100)" would match after the words.
    EXPECT_THAT(game.textOf("box_" + std::to_string(second) + ".text"),
                testing::MatchesRegex("Điểm đạt" + std::to_string(boxes[1].target) + "Nhận \\([0-9]+/" +
                                      std::to_string(boxes[1].target) + "\\)"));
    game.tap("box_" + std::to_string(second) + ".btn_get");
    EXPECT_THAT(server.sent<ScoreLevelGetBoxReward>(),
                ElementsAre(testing::Field(&ScoreLevelGetBoxReward::rewardId, second)));
    game.tap("m_BtnSure");
    // The first box was claimed before the test began, and the new claim is added behind it.
    EXPECT_THAT(qxdata::ScoreLevel().getRewardTable(), ElementsAre(boxes[0].reward_id, second));
    EXPECT_EQ(game.find<Button>("box_" + std::to_string(second) + ".btn_get")->getString(), "Đã nhận");
    game.scrollTo("box_" + std::to_string(boxes.back().reward_id) + ".btn_get");
    game.tap("box_" + std::to_string(boxes.back().reward_id) + ".btn_get");
    // The dialog holds one line within its border: the refusal rises once the box's gains have gone.
    for (int tenth = 0; tenth < 40 && !game.shows("Chưa đủ điều kiện"); ++tenth) game.wait(0.1);
    EXPECT_TRUE(game.shows("Chưa đủ điều kiện"));
}

}  // namespace
