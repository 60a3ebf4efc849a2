/*
 * Plays the homestead's expeditions from a returning team to the next dispatch, moving game time
 * forward instead of waiting for it. The Expeditions fixture stops at the list of sites with the
 * guide read, and openChest() takes a test on to the moment when the first site can be dispatched
 * again. On the dispatch panel a hero is named free_ in the list and placed_ in a place, with the
 * same ending, which is how the tests follow one hero between the two. The requests kept by the
 * local server tell whether a team really left.
 */
#include "base/text.h"
#include "features/homestead/explore_layer.h"
#include "player/home/home.h"
#include "protocol/home_explore.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "tables/homestead.h"
#include "widgets/head_icon.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The veteran's four strongest heroes come back from the first site twenty minutes after the login.
class Expeditions : public GameTest {
protected:
    Expeditions() {
        game.login();
        game.tap("home");
        game.wait(1);
        // The first visit opens a guide: its pages are turned until the right arrow is gone, and
        // ok then closes it.
        game.tap("search");
        while (game.sees("button_right")) game.tap("button_right");
        game.tap("ok");
        game.wait(1);
    }

    void openChest() {
        // One second past the twenty minutes, so that the team is surely back. The chest exists
        // only from then on, and its reward window has to be confirmed before the site can be
        // used.
        game.wait(20 * 60 + 1);
        game.tap("chapter_1.box");
        game.wait(1);
        game.tap("m_BtnSure");
    }
};

TEST_F(Expeditions, TheVeteransTeamComesBackAndItsChestPays) {
    game.look("home_explore");
    EXPECT_TRUE(game.shows(textByKey("homeexplore_text4") + getChapterInfoById(1)->name));
    EXPECT_EQ(game.textOf("lockList.row_3.name"), "Mở thẻ bạc");
    EXPECT_FALSE(game.sees("chapter_1.box"));
    game.tap("chapter_1.awardBtn");
    game.look("home_explore_award");
    EXPECT_TRUE(game.sees("award_1"));
    game.tap("closeBtn");
    game.wait(20 * 60 + 1);
    EXPECT_TRUE(game.sees("chapter_1.box"));
    // The first row of the list changes its words twice, once when the team is back and again,
    // below, when the chest has been emptied.
    EXPECT_EQ(game.textOf("lockList.row_1.name"), textByKey("homeexplore_text3"));
    game.look("home_explore_back");
    game.tap("chapter_1.box");
    game.wait(1);
    EXPECT_EQ(server.sent<HomeExploreGetAward>().back().site, 1);
    game.look("home_explore_chest");
    game.tap("m_BtnSure");
    EXPECT_TRUE(game.sees("chapter_1.dispatch"));
    EXPECT_EQ(game.textOf("lockList.row_1.name"), textByKey("homeexplore_text6"));
}

TEST_F(Expeditions, TheSavedTeamGoesAgainAndItsCountdownStartsWithTheSiteTime) {
    openChest();
    game.tap("chapter_1.dispatch");
    EXPECT_TRUE(game.sees("panel_dispatch"));
    EXPECT_FALSE(game.sees("close"));
    // Starting with empty places is refused with a message; go_battle then fills them with the
    // saved team.
    game.tap("start");
    EXPECT_TRUE(game.shows("Chưa đủ điều kiện thăm dò"));
    game.tap("go_battle");
    game.wait(1);
    game.look("home_explore_dispatch");
    // Copied before the start, so the request is compared with the team as it was saved
    // beforehand.
    const ExploreChapterRecord saved = qxdata::Home().getexploreTeams().front();
    game.tap("start");
    game.wait(1);
    const auto sent = server.sent<HomeExploreTeam>();
    // Stops the test here if nothing was sent, since back() on an empty list is undefined. Exactly
    // one also proves that the refused start sent nothing.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back().site, 1);
    EXPECT_THAT(sent.back().heroes,
                ElementsAre(saved.m_vecHeroID[0], saved.m_vecHeroID[1], saved.m_vecHeroID[2], saved.m_vecHeroID[3]));
    EXPECT_FALSE(game.sees("panel_dispatch"));
    // Some seconds have passed since the start; the minute has not.
    const std::int64_t time = getChapterInfoById(1)->time - 5;
    // Splits the seconds into hours, minutes and seconds: 7200 less 5 is 7195, which gives 1, 59
    // and 55. Dropping the last two characters leaves the seconds out of the comparison.
    const std::string shown = textByKey("homeexploretime_text1", time % 86400 / 3600, time % 3600 / 60, time % 60);
    EXPECT_THAT(game.textOf("chapter_1.time"), testing::StartsWith(shown.substr(0, shown.size() - 2)));
}

TEST_F(Expeditions, HeroesTakeTheFreePlacesInTurnAndTheGoalsFollowThem) {
    openChest();
    game.tap("chapter_1.dispatch");
    const auto heroes = game.findAll<HeadIcon>();
    std::vector<std::string> free;
    for (HeadIcon* icon : heroes)
        if (icon->getName().starts_with("free_")) free.push_back(icon->getName());
    // The test uses free[0] to free[4], so fewer than five would read past the end.
    ASSERT_GE(free.size(), 5U);
    // The heroes show their frame, level and job, but no stars.
    ASSERT_NE(game.find<Node>(free[0] + ".star_node"), nullptr);
    EXPECT_FALSE(game.sees(free[0] + ".star_node"));
    for (int i = 0; i < 3; ++i) game.tap(free[i]);
    game.wait(1);
    // Cuts off "free_", five characters long, so free_12 becomes placed_12.
    const std::string second = "placed_" + free[1].substr(5);
    game.tap(second);
    game.wait(1);
    game.tap(free[3]);
    game.wait(1);
    // Place 2 has just been emptied, yet the next hero goes on to place 4. The one after it comes
    // round to place 2.
    EXPECT_TRUE(game.sees("place_4.placed_" + free[3].substr(5)));
    EXPECT_FALSE(game.sees(second));
    game.tap(free[4]);
    game.wait(1);
    EXPECT_TRUE(game.sees("place_2.placed_" + free[4].substr(5)));
    // The four places are full again, so this hero is refused and stays free to be tapped.
    game.tap(free[1]);
    EXPECT_TRUE(game.shows("Đội đã đủ, hãy rời trận trước"));
    EXPECT_TRUE(game.canTap(free[1]));
    EXPECT_EQ(game.textOf("achive_1.desc"), getExploreList()[0].build_achieve[0].desc + "(4/4)");
    game.tap("back");
    game.tap("chapter_1.dispatch");
    EXPECT_TRUE(game.sees("place_1"));
    // Leaving the panel drops the unsent choice: it opens again with empty places, and start is
    // refused as for a new team.
    EXPECT_FALSE(game.sees("place_1.placed_" + free[0].substr(5)));
    game.tap("start");
    EXPECT_TRUE(game.shows("Chưa đủ điều kiện thăm dò"));
    EXPECT_THAT(server.sent<HomeExploreTeam>(), IsEmpty());
}

TEST_F(Expeditions, AHeroStillFlyingWhenTheTeamIsSetAfreshTakesNoPlace) {
    openChest();
    game.tap("chapter_1.dispatch");
    std::string first;
    for (HeadIcon* icon : game.findAll<HeadIcon>())
        if (first.empty() && icon->getName().starts_with("free_")) first = icon->getName();
    ASSERT_FALSE(first.empty());
    // Too short a pause for the hero to reach his place, so the panel is closed and reopened while
    // he is still in flight.
    game.settleSeconds = 0.05;
    game.tap(first);
    game.tap("back");
    game.tap("chapter_1.dispatch");
    game.settleSeconds = 0.5;
    // Gives a late arrival time to show itself before the place is checked.
    game.wait(1);
    EXPECT_FALSE(game.sees("placed_" + first.substr(5)));
    EXPECT_TRUE(game.canTap(first));
}

// The rules of the expeditions and of the workshop open just under their button, leaving it in view.
TEST_F(Expeditions, TheRulesOpenUnderTheirButton) {
    const auto readRule = [this](const char* screen) {
        game.tap("rule");
        const Rect button = game.find<Node>("rule")->worldBox();
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        EXPECT_FALSE(tip.intersects(button)) << screen;
        // Heights grow upwards, so y is the button's lower edge, and the tip's upper edge may
        // touch it but not pass it.
        EXPECT_LE(tip.top(), button.y) << screen;
        game.tap("info_tip.cover");
        game.wait(0.5);
    };
    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        SCOPED_TRACE(size.width);
        game.resize(size);
        readRule("expeditions");
    }
    game.tap("close");
    game.wait(1);
    game.tap("workshop");
    while (game.sees("button_right")) game.tap("button_right");
    if (game.sees("ok")) game.tap("ok");
    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        SCOPED_TRACE(size.width);
        game.resize(size);
        readRule("workshop");
    }
}

// The veteran has teams out at the first three of six sites, the third cut by the list's foot: the arrow that tells
// that the sites go on bobs clear of that team's heroes, at the top and at the foot of its bob, at every size.
class VeteransExpeditions : public GameTest {
protected:
    VeteransExpeditions() : GameTest("veteran") {}
};

TEST_F(VeteransExpeditions, TheListsArrowBobsClearOfTheHeroesAtItsFoot) {
    game.login();
    game.jump(JUMP_TYPE_FAMILY_EXPLORE);
    game.wait(1);
    ASSERT_TRUE(game.sees("chapter_3.heroList.icon"));
    game.look("home_explore_veteran");
    // Long enough for the arrow to reach the other end of its bob, so the two looks catch both.
    game.wait(0.7);
    game.look("home_explore_veteran_bobbed");
}

}  // namespace
