/*
 * Plays the wishing celebration from its day panel to its wish panel, with a fresh login for each
 * test of the fixture. Presses go through the game's widgets, and their results are read back from
 * the widgets' texts and from the records in qxdata::WishingCelebration. After claims and
 * exchanges, differencesFromServer must also find nothing between the game and the server. Most
 * expected rows, costs and scores come from the tables of the current day, so they follow a change
 * of the tables. The last test needs no game and calls wishQuestion directly.
 */
#include "protocol/wishing.h"
#include "driver/account_check.h"
#include "features/lottery/wishing_layer.h"
#include "features/lottery/wishing_popups.h"
#include "net/send_message.h"
#include "player/events/lotteries.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "protocol/buy_resource.h"
#include "protocol/friends.h"
#include "protocol/jump_ids.h"
#include "support/event_spy.h"
#include "support/game_test.h"

namespace {

class Wishing : public GameTest {
protected:
    // The layer is checked with EXPECT because googletest's ASSERT macros return from the
    // function, which a constructor does not allow.
    Wishing() {
        game.login();
        game.tap("btn_wishingcelebration");
        game.wait(0.5);
        EXPECT_TRUE(WishingCelebrationLayer::find());
    }

    // The test of the other days presses both today() - 1 and today() + 1, so the sample day must
    // have a neighbour on each side within the week.
    static int today() { return getWishingCelebrationCurDay().day; }
    // The tests meet 1 for a claimable task and 2 for a claimed one. A task without a record also
    // gives 0, so 0 alone does not prove that the record exists.
    static int welfareState(int id) {
        const auto task = qxdata::WishingCelebration().getTargetTask(WishingTaskType::Welfare, id);
        return task ? task->state : 0;
    }
    // The titles come in the order of the list, so front() and back() are its first and last rows.
    // They are copies, and stay valid when a claim reorders the list. The cast is unchecked: each
    // item must be a Widget with a RichText named "title".
    std::vector<std::string> rowTitles() const {
        std::vector<std::string> titles;
        for (Node* row : game.find<ListView>("task_list")->getItems()) {
            titles.push_back(static_cast<Widget*>(row)->at<RichText>("title")->getString());
        }
        return titles;
    }
};

TEST_F(Wishing, TodaysWelfareListsTheClaimableFirstAndAClaimGoesToTheEnd) {
    ASSERT_TRUE(game.sees("day_panel"));
    EXPECT_FALSE(game.sees("wish_panel"));
    const auto& day = *get_task_atTargetDay(today());
    ASSERT_EQ(rowTitles().size(), day.fuli.size());
    // The login gift is the first entry of fuli. The same description is looked for at the front
    // before the claim and at the back after it.
    const auto& [loginId, login] = *day.fuli.begin();
    EXPECT_EQ(welfareState(loginId), 1);
    EXPECT_TRUE(rowTitles().front().starts_with(login.desc)) << "the claimable come first, by id";
    // The progress follows the description in the same text, which is why the two ends of the
    // title are checked apart.
    EXPECT_TRUE(rowTitles().front().ends_with("(1/1)"));
    game.look("wishing/today");
    EXPECT_EQ(game.find<Text>("task_list.title")->backdrop(), Backdrop::Light) << "the row is parchment";

    game.tap("task_list.btn");
    game.wait(1);
    game.tap("m_BtnSure");
    EXPECT_EQ(welfareState(loginId), 2);
    EXPECT_TRUE(rowTitles().back().starts_with(login.desc)) << "the claimed go last";
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A week's days stand whole in their list, so its arrows, which would lead nowhere, are hidden.
TEST_F(Wishing, EveryDayOfTheWeekShowsWholeAndTheListsArrowsHide) {
    const auto& list = *game.find<ListView>("daylist");
    ASSERT_EQ(list.getItemCount(), 7);
    for (const Node* day : list.getItems()) {
        // The whole box of the day must lie in the shown area, so a day that is only partly
        // visible fails too.
        EXPECT_TRUE(list.shownArea().contains(day->getBoundingBox())) << "a day cut at " << day->getBoundingBox().y;
    }
    EXPECT_FALSE(game.sees("arrow_up"));
    EXPECT_FALSE(game.sees("arrow_down"));
}

TEST_F(Wishing, AnotherDayListsOnlyItsLoginGiftAndALaterDayCannotBeUsed) {
    game.tap("daylist.day" + std::to_string(today() - 1));
    EXPECT_EQ(rowTitles().size(), 1U);
    EXPECT_TRUE(game.find<Button>("task_list.btn")->isEnabled()) << "a past login gift can still be claimed";
    game.tap("daylist.day" + std::to_string(today() + 1));
    EXPECT_EQ(rowTitles().size(), 1U);
    EXPECT_FALSE(game.find<Button>("task_list.btn")->isEnabled());
    // Tomorrow is still the chosen day when the tab changes, so these rows are tomorrow's
    // exchanges.
    game.tap("tab_duihuan");
    for (Node* row : game.find<ListView>("task_list")->getItems()) {
        EXPECT_FALSE(static_cast<Widget*>(row)->buttonAt("btn")->isEnabled()) << "nothing is exchanged ahead";
    }
}

TEST_F(Wishing, AnExchangeSpendsItsCostsAndCountsDownItsUses) {
    // Must be read before the tab is opened, since opening it clears the red point.
    EXPECT_TRUE(qxdata::WishingCelebration().getDuiHuanRedPoint());
    game.tap("tab_duihuan");
    EXPECT_FALSE(qxdata::WishingCelebration().getDuiHuanRedPoint()) << "seen once for the run";
    game.look("wishing/exchange");
    const auto& exchanges = get_task_atTargetDay(today())->duihuan;
    // An exchange allowed only once is used up by a single press: its limit goes from 1/1 to 0/1
    // and its button is disabled.
    const auto once = std::ranges::find(exchanges, 1, &CelebrationExchange::max_count);
    ASSERT_NE(once, exchanges.end());
    // Row names count from 1 and the table's positions from 0, so the exchange at position 2 is
    // "exchange_3".
    const std::string row = "exchange_" + std::to_string(std::distance(exchanges.begin(), once) + 1);
    EXPECT_EQ(game.textOf(row + ".limit"), "Giới hạn đổi:1/1");
    EXPECT_EQ(game.find<Text>(row + ".limit")->backdrop(), Backdrop::Light)
        << "the row is parchment: no halo on its words";
    const ItemTriple cost = once->costs.front();
    const std::int64_t before = getPropNumber(cost.type, cost.id);
    game.tap(row + ".btn");
    game.wait(1);
    game.tap("m_BtnSure");
    EXPECT_EQ(game.textOf(row + ".limit"), "Giới hạn đổi:0/1");
    EXPECT_FALSE(game.find<Button>(row + ".btn")->isEnabled());
    EXPECT_EQ(getPropNumber(cost.type, cost.id), before - cost.amount);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The day's deeds count towards its tasks and the point sources that lead to them, and the points towards the boxes.
TEST_F(Wishing, TheDaysDeedsCountTowardsItsTasksAndItsPointsTowardsTheBoxes) {
    const auto& day = *get_task_atTargetDay(today());
    // The task is found by where it leads and not by its id, so the test holds if the tables
    // number it otherwise.
    const auto giving =
        std::ranges::find(day.fuli, JUMP_TYPE_FRIENDS, [](const auto& task) { return task.second.jump; });
    ASSERT_NE(giving, day.fuli.end()) << "the sample day asks for stamina given to friends";
    std::int64_t friends = 0;
    // The reply fills friends through a reference, so the wait must come before the count is read.
    sendMessage(FasetSendFriendEnergy{},
                [&friends](const FasetSendFriendEnergy::Reply& reply) { friends = std::ssize(reply.records); });
    game.wait(1);
    ASSERT_GT(friends, 0);
    const auto task = qxdata::WishingCelebration().getTargetTask(WishingTaskType::Welfare, giving->first);
    ASSERT_TRUE(task);
    // Progress stops at the target: 12 friends for a target of 10 would give 10.
    EXPECT_EQ(task->progress, std::min<std::int64_t>(friends, giving->second.target_amount));

    const auto& sources = get_xuyuanqingdian_task_score();
    const auto buying = std::ranges::find(sources, JUMP_TYPE_BUY_TILI_LAYER, &CelebrationPointSource::jump);
    ASSERT_NE(buying, sources.end());
    // Read after the stamina was given, so that only the purchase below can account for the
    // difference.
    const std::int64_t before = qxdata::WishingCelebration().getTotalScore();
    int announced = 0;
    // Listening starts after the first deed for the same reason: the one announcement expected is
    // the purchase's.
    helper::EventSpy::hear<WishingScoreChanged>([&] { ++announced; });
    sendMessage(BuyEnergy{});
    game.wait(1);
    EXPECT_EQ(qxdata::WishingCelebration().getTotalScore(), before + buying->score);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(game.textOf("wish_panel.txt_score"), std::to_string(before + buying->score))
        << "the wish panel's points follow";
    const auto& boxes = get_xuyuanqingdian_scorebox();
    for (int box = 1; box <= std::ssize(boxes); ++box) {
        const auto record = qxdata::WishingCelebration().getTargetTask(WishingTaskType::ScoreBox, box);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->progress, before + buying->score);
        // A box is reached when the points equal its score: at 130 points a box of 130 has a state
        // other than 0, and a box of 131 still has 0.
        EXPECT_EQ(record->state != 0, boxes[box - 1].score <= before + buying->score) << "box " << box;
    }
}

TEST_F(Wishing, TheWishPanelShowsThePointsAndItsBoxesAreClaimed) {
    game.tap("btn_tree");
    EXPECT_TRUE(game.sees("wish_panel"));
    // The sample account starts with 120 points, more than the 50 that the first box needs, so
    // that box can be claimed without any deed before it.
    EXPECT_EQ(game.textOf("wish_panel.txt_score"), "120");
    game.look("wishing/wish_panel");
    game.tap("btn_points");
    game.look("wishing/point_sources");
    game.tap("btn_close");
    game.tap("btn_box");
    game.look("wishing/score_boxes");
    EXPECT_EQ(game.textOf("list.need"), "Điểm lễ đạt50");
    game.tap("list.btn_get");
    game.wait(1);
    game.tap("m_BtnSure");
    const auto first = qxdata::WishingCelebration().getTargetTask(WishingTaskType::ScoreBox, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, 2);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Wishing, TheJumpOpensTheWishPanel) {
    // The fixture has left the day panel open, so the jump has to change the panel of a layer that
    // is already there.
    game.jump(JUMP_XUYUAN);
    game.wait(0.5);
    EXPECT_TRUE(game.sees("wish_panel"));
    EXPECT_FALSE(game.sees("day_panel"));
}

// The last argument is in minutes. 60 stays as minutes, 90 becomes 90 / 60 = 1.5 hours, and 120
// becomes 2 hours, written without a decimal part.
TEST(WishQuestion, AnHourOrLessIsInMinutesAndMoreInHoursWithTheirFraction) {
    EXPECT_EQ(wishQuestion("Bùa", 2, 60), "Ước nguyện <color:#009f1a>Bùa*2</color> Cần <color:#009f1a>60phút</color>");
    EXPECT_EQ(wishQuestion("Bùa", 2, 90), "Ước nguyện <color:#009f1a>Bùa*2</color>Cần <color:#009f1a>1.5giờ</color>");
    EXPECT_EQ(wishQuestion("Bùa", 1, 120), "Ước nguyện <color:#009f1a>Bùa*1</color>Cần <color:#009f1a>2giờ</color>");
}

}  // namespace
