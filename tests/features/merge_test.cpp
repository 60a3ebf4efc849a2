/*
 * Plays the event that follows a server merge through its window, after a plain check of the
 * rebate bar's arithmetic. The fixture logs in, opens the window and empties the list of sent
 * requests, so the counts cover what the test itself did. From there a test taps widgets by name
 * and compares the request sent, the player data and the page. Data altered under an open page
 * shows after the next tap or reopening.
 */
#include <cmath>

#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "features/festival/merge_pages.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/events/festivals.h"
#include "player/game_item.h"
#include "protocol/festival_events.h"
#include "protocol/fight.h"
#include "protocol/jump_ids.h"
#include "rules/badges/festivals.h"
#include "support/game_test.h"
#include "tables/activity/server_age.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }

// Five tiers and the stretch up to 50000 make six shares of 100/6, and a total moves linearly
// inside its share. 129 lies halfway from 60 to 198, so it has 1.5 shares, which is 25. Past 50000
// the bar stays full.
TEST(MergeRebateBar, EachTierOwnsAnEqualShareAndTheLastRunsTo50000) {
    const std::vector<std::int64_t> tiers{60, 198, 648, 1688, 2888};
    const std::pair<std::int64_t, double> cases[] = {{0, 0},       {30, 100.0 / 12},  {60, 100.0 / 6},
                                                     {129, 25},    {2888, 500.0 / 6}, {(2888 + 50000) / 2, 550.0 / 6},
                                                     {50000, 100}, {80000, 100}};
    for (const auto& [total, percent] : cases) EXPECT_NEAR(mergePayPercent(total, tiers), percent, 1e-9) << total;
}

// The sample veteran's server was merged two days ago: the welfare pack waits, two rebate tiers are reached.
class Merge : public GameTest {
protected:
    Merge() {
        game.login();
        game.tap("merge");
        server.forgetRequests();
    }
};

TEST_F(Merge, TheWelfarePackIsClaimedOnceAndItsTabLosesItsBadge) {
    ASSERT_TRUE(isOpen("merge_main_layer"));
    game.look("merge/welfare");
    EXPECT_TRUE(game.sees("tab1.red"));
    game.tap("Button_3");
    ASSERT_THAT(server.sent<MergeActivityTaskAward>(), SizeIs(1));
    EXPECT_EQ(server.sent<MergeActivityTaskAward>()[0].taskId, 1001);
    EXPECT_EQ(qxdata::Merge().getMergeDataByID(1001)->taken, 1);
    EXPECT_FALSE(game.find<Button>("Button_3")->isEnabled());
    EXPECT_FALSE(game.sees("tab1.red"));
}

// The values are lowered with the welfare page already drawn, so the test goes to tab4 and back to
// read it with the new level. The VIP need is per boss: at VIP 0 the second card asks for 3.
TEST_F(Merge, BelowTheLevelThePackShowsItsMarkAndBelowTheVipACardSaysWhatItNeeds) {
    qxdata::Base().setLevel(10);
    qxdata::Base().setVipLevel(0);
    game.tap("tab4");
    game.tap("tab1");
    EXPECT_TRUE(game.sees("Image_4"));
    EXPECT_FALSE(game.sees("Button_3"));
    game.look("merge/welfare_below_level");
    game.tap("tab6");
    EXPECT_FALSE(game.sees("fight1.Text_2")) << "the first boss asks for no VIP";
    EXPECT_EQ(game.textOf("fight2.Text_2"), "Cần:3");
    game.look("merge/fight_below_vip");
}

// The first tick of the countdown comes at once and has already taken its second off.
TEST_F(Merge, TheCountdownShowsDaysAndTimeAndEndsWithItsWord) {
    game.jump(JUMP_TYPE_MAIN);
    const auto rest = [this] {
        // Reading the rest just after a second begins keeps the sleeps below from waking on the
        // far side of a second, which would put the exact texts one off.
        for (const Timestamp now = getServerTime(); getServerTime() == now;) game.wait(0.05);  // at a second's start
        return getCommonRestTime(get_merge_activity_info(getMergetActivityStatus())->info);
    };
    // This leaves 1 day 01:01:02; the first tick makes it 01:01:01, and three seconds later it is
    // 01:00:58.
    game.sleep(static_cast<double>(rest() - (SECONDS_PER_DAY + 3600 + 60 + 2)));  // as if put away meanwhile
    game.tap("merge");
    EXPECT_THAT(game.textOf("center.time"), testing::HasSubstr("1 ngày 01:01:01"));
    game.wait(3);
    EXPECT_THAT(game.textOf("center.time"), testing::HasSubstr("1 ngày 01:00:58")) << "one second a second";
    game.jump(JUMP_TYPE_MAIN);
    // One second is left and the opening tick uses it up, so the end word stands there at once.
    game.sleep(static_cast<double>(rest() - 1));
    game.tap("merge");
    EXPECT_EQ(game.textOf("center.time"), textByKey("activity_text_9"));
    game.wait(3);
    EXPECT_EQ(game.textOf("center.time"), textByKey("activity_text_9")) << "no countdown follows";
}

TEST_F(Merge, ATabChosenAfterTheEventEndedSaysSoAndKeepsThePageItHad) {
    // The window is still open when the event ends, so the tap on a tab is what finds out;
    // Button_3 belongs to the welfare page, which stays.
    qxdata::Base().setMergeTime(0);
    game.tap("tab2");
    EXPECT_TRUE(game.shows("Sự kiện đã kết thúc"));
    EXPECT_TRUE(game.sees("Button_3"));
}

// The page does not open on a reached tier, so the first must be tapped before btn_get claims it.
TEST_F(Merge, TheRebateOpensOnTheNextTierAndAReachedOneIsClaimed) {
    game.tap("tab2");
    game.look("merge/rebate");
    EXPECT_TRUE(game.shows("1800KNB nhận thưởng"));
    EXPECT_TRUE(game.sees("tier1.red"));
    game.tap("tier1");
    game.tap("btn_get");
    ASSERT_THAT(server.sent<MergeActivityTaskAward>(), SizeIs(1));
    EXPECT_EQ(server.sent<MergeActivityTaskAward>()[0].taskId, 2001);
    EXPECT_TRUE(game.shows("Đã Nhận thưởng"));
    EXPECT_FALSE(game.sees("tier1.red"));
    EXPECT_TRUE(game.sees("tier2.red"));
}

TEST_F(Merge, AnExchangeTakesTheTokensAndCountsItsLimit) {
    game.tap("tab3");
    game.look("merge/swap");
    EXPECT_FALSE(game.sees("tab3.red")) << "opened in this login";
    const std::int64_t tokens = getPropNumber(32, 8082);
    game.tap("swap2.btn_swap");
    ASSERT_THAT(server.sent<MergeActivityExchange>(), SizeIs(1));
    EXPECT_EQ(getPropNumber(32, 8082), tokens - 80);
    EXPECT_EQ(getPropNumber(32, 8082), server.count(32, 8082));
    EXPECT_EQ(game.textOf("swap2.dailycount"), "2/3");
    // Two rows of cards, columns 185 apart: the inner width is the view's, or 185 for each column less 2.
    const auto* scroll = game.find<ScrollView>("ScrollView_1");
    // As a double, an odd count rounds up to one more column: 7 cards give ceil(3.5) = 4 columns
    // and a width of 4 * 185 - 2 = 738. Integer division would lose the last column.
    const auto cards = static_cast<double>(scroll->children().size());
    EXPECT_EQ(scroll->getInnerContainerSize().width,
              std::max(scroll->getContentSize().width, 185 * std::ceil(cards / 2) - 2));

    game.tap("tab5");
    game.wait(3);
    game.look("merge/gifts");
    game.tap("btn_xiaofei");
    EXPECT_TRUE(game.find<Button>("btn_xiaofei")->isLight()) << "the chosen tab reads dark on its gold";
    EXPECT_TRUE(game.find<Button>("btn_xiaofei")->isEnabled()) << "not greyed";
    EXPECT_FALSE(game.find<Button>("btn_chongzhi")->isLight());
    game.tap("gift1.btn_swap");
    EXPECT_TRUE(game.shows("Tiêu 500 để đổi Quà Đoàn Viên?"));
    game.tap("Button_3");
    // The first exchange is still in the list, so this one makes two.
    ASSERT_THAT(server.sent<MergeActivityExchange>(), SizeIs(2));
    EXPECT_TRUE(game.shows("Lượt đổi 2/3"));
}

TEST_F(Merge, ABossBattleComesBackToTheBattlePageWithOneFightLess) {
    game.jump(JUMP_TYPE_MERGEACTIVITY);
    game.look("merge/fight");
    EXPECT_EQ(game.textOf("activity.time"), "2");
    EXPECT_TRUE(game.canTap("tab1"));
    // The page was drawn with the higher VIP, so the refusal comes from the check at the start
    // button, before the team editor opens.
    qxdata::Base().setVipLevel(0);
    game.tap("fight2.start");
    EXPECT_TRUE(game.shows("Không đủ VIP!"));
    EXPECT_FALSE(isOpen("MERGE_FIGHT_EDIT"));

    game.tap("fight1.start");
    ASSERT_TRUE(isOpen("MERGE_FIGHT_EDIT"));
    // The outcome is fixed before the fight begins.
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    ASSERT_THAT(server.sent<FightMergeActivity>(), SizeIs(1));
    game.wait(LONGEST_BATTLE + 4);
    ASSERT_THAT(server.sent<MergeFightResult>(), SizeIs(1));
    EXPECT_TRUE(game.sees("reward1")) << "the boss gives the prizes its card previews";
    game.look("merge/victory");
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("merge_fight_layer"));
    EXPECT_EQ(game.textOf("activity.time"), "1");
}

}  // namespace
