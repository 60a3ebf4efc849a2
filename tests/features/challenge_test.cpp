/*
 * Opens the challenge hall from the city and checks its two tabs, its cards, the way into a mode
 * and the way back. The fixture logs in, forgets the login's requests and taps into the hall, so
 * each test starts with the hall open and a request list free of the login's traffic. Tapping a
 * tab draws the cards again, which is how the tests make the hall show a record, a remembered
 * place or a lock they have just changed.
 */
#include "base/screen_memory.h"
#include "engine/widgets/text.h"
#include "host/native_functions.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "protocol/login_follow_ups.h"
#include "support/game_test.h"
#include "tables/challenges.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

class ChallengeHall : public GameTest {
protected:
    ChallengeHall() {
        game.login();
        server.forgetRequests();
        game.tap("challenge");
    }

    static bool hallIsOpen() { return helper::UIManager::getLayer("CHALLENGE_LAYER") != nullptr; }
};

TEST_F(ChallengeHall, OpensFromTheCityWithBothTabsAndLeadsBack) {
    EXPECT_THAT(server.sent<GetChallengeUIInfo>(), SizeIs(1));
    ASSERT_TRUE(hallIsOpen());
    game.look("challenge_hall");
    for (const char* card : {"card_pvp", "card_paoma", "card_wuxian", "card_climbtower", "card_ruhua", "card_zhanjiang",
                             "card_pvpterritory", "card_zhiye4", "card_qiyu"})
        EXPECT_TRUE(game.sees(card)) << card;
    EXPECT_FALSE(game.sees("card_zhiye1"));

    game.tap("type2");
    game.look("challenge_hall_events");
    for (const char* card : {"card_zhiye1", "card_zhiye2", "card_zhiye3", "card_entirewar", "card_fairpvp"})
        EXPECT_TRUE(game.sees(card)) << card;
    EXPECT_FALSE(game.sees("card_pvp"));
    game.resize({2400, 1080});  // five cards leave room in a wide window, and stand in its middle
    const Rect strip = game.find<Widget>("m_SbChallenge")->worldBox();
    // Both gaps are measured from the strip's edges to the outer cards, the first and the last of
    // the five.
    const double left = game.find<Widget>("card_zhiye1")->worldBox().x - strip.x;
    const double right = strip.right() - game.find<Widget>("card_fairpvp")->worldBox().right();
    // Without a real gap, cards that fill the strip from edge to edge would also pass the
    // comparison below.
    EXPECT_GT(left, 20);
    EXPECT_NEAR(left, right, 2);
    game.resize({960, 640});

    game.back();
    EXPECT_FALSE(hallIsOpen());
    EXPECT_TRUE(game.canTap("challenge"));
    // Leaving the hall for the city clears the remembered card.
    EXPECT_EQ(g_challenge_index(), 0);
}

TEST_F(ChallengeHall, AnOpenCardOpensItsModeAndBackReturnsToTheHall) {
    game.scrollTo("card_ruhua");
    game.tap("card_ruhua");
    // The hall remembers the card that was opened, here as 5, so that it can return to it.
    EXPECT_EQ(g_challenge_index(), 5);
    ASSERT_TRUE(helper::UIManager::getLayer("ChallengeMoreMode"));
    game.tap("btn_close");
    EXPECT_TRUE(hallIsOpen());
}

// The remembered place counts rows of the whole table, which runs past a card of the shorter events tab.
TEST_F(ChallengeHall, BackFromACardTheEventsTabShowsThatCardWhole) {
    // Set before the tab is tapped, since the redraw is what moves the strip to the remembered
    // place.
    g_challenge_index() = get_challenge_Index("zhiye1");
    // The events tab has five cards, at places 0 to 4, so a higher index is one that this tab
    // alone cannot hold.
    ASSERT_GT(g_challenge_index(), 4);
    game.tap("type2");
    const Rect strip = game.find<Widget>("m_SbChallenge")->worldBox();
    const Rect card = game.find<Widget>("card_zhiye1")->worldBox();
    // One point of slack on either side absorbs rounding.
    EXPECT_GE(card.x, strip.x - 1);
    EXPECT_LE(card.right(), strip.right() + 1);
}

// The difficulty picker names its mode's level on a plate wide enough for the name, at the title's own size.
TEST_F(ChallengeHall, ThePickersTitleNamesTheLevelAtTheTitlesSize) {
    game.scrollTo("card_ruhua");
    game.tap("card_ruhua");
    const Text& title = *game.find<Text>("text_name");
    EXPECT_EQ(title.getString(), "Điêu Thuyền Hiến Tửu");
    // Compares the size the letters are drawn at with the size the title asks for; they differ if
    // the text was shrunk to fit.
    EXPECT_EQ(title.inkStyles().front().size, title.getFontSize());
}

TEST_F(ChallengeHall, TheArenaCoolDownCountsDownOnceASecondThroughRedraws) {
    // 125 seconds are 2 minutes and 5 seconds, shown as 02:05 once the tab is drawn again.
    qxdata::DataMgr().set_pvp_cd_times(125);
    game.tap("type1");
    EXPECT_EQ(game.textOf("card_pvp.m_TxtRemainTime"), "02:05");
    game.wait(1);
    EXPECT_EQ(game.textOf("card_pvp.m_TxtRemainTime"), "02:04");
    game.tap("type1");  // a redraw starts the countdown again, from the record
    game.wait(1);
    // Two seconds have passed in all, so 125 is down to 123. Had the redraw left the old countdown
    // running beside the new one, the last second would have been taken off twice, giving 122.
    EXPECT_EQ(qxdata::DataMgr().get_challenge_data()->pvp_time, 123);
    EXPECT_FALSE(game.sees("card_pvp.circle"));
}

TEST_F(ChallengeHall, ALockedCardShowsItsTextAndOpensNothing) {
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    // Puts the player back at the start of the guide, before the point that opens the tower; the
    // tab tap after it redraws the cards with their locks.
    guideProgress().position = {1, 0};
    game.tap("type1");
    game.look("challenge_hall_locked");
    EXPECT_TRUE(game.sees("card_climbtower.m_lockText"));
    EXPECT_EQ(game.textOf("card_climbtower.m_lockText"), "Vượt chương 5 ải 5 mở");
    EXPECT_FALSE(game.sees("card_climbtower.m_TxtRemainNum"));
    game.scrollTo("card_climbtower");
    game.tap("card_climbtower");
    EXPECT_FALSE(helper::UIManager::getLayer("ClimbTower_Layer"));
    EXPECT_TRUE(hallIsOpen());
}

}  // namespace
