/*
 * Plays the themed recharge festival through its dialog with a test server behind it. The fixture
 * moves the server's clock into the festival's week and logs in, and its tests then open the
 * dialog from the "holiday" button. They act by taps, drags and server pushes, and check the
 * requests that the server got, the rows in `qxdata::Base()` and what the widgets show. The last
 * test needs no game and checks the day's number on bare data.
 */
#include "protocol/theme_recharge.h"
#include <optional>

#include "base/server_time.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "features/festival/theme_recharge/reuse_activity_layer.h"
#include "host/device_store.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/commands.h"
#include "support/fresh_state.h"
#include "support/game_test.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The week of the sample world in which the themed recharge is the festival.
constexpr std::int64_t RECHARGE_WEEK = TEST_START_TIME - 21 * SECONDS_PER_DAY;

// Unless it is given, the progress is what the state tells: none while unmet, the whole target once met.
ReuseActivityRow row(int id, ClaimState state, std::int64_t target = 1, std::optional<std::int64_t> progress = {}) {
    // Waiting and Taken both count as met: `row(day + 5, ClaimState::Waiting)` gets 1 of 1, while
    // `row(day + 9, ClaimState::NotMet, 38, 10)` keeps the 10 of 38 that it is given.
    return {.taskId = id,
            .target = target,
            .progress = progress.value_or(state == ClaimState::NotMet ? 0 : target),
            .state = state};
}

class ThemedRecharge : public GameTest {
protected:
    ThemedRecharge() {
        // The offset comes to minus 21 days in seconds. It is set before the login, so that the
        // login already happens in the festival's week.
        server.local().clockOffset = RECHARGE_WEEK - TEST_START_TIME;
        game.login();
    }

    void open() {
        game.tap("holiday");
        game.wait(1);
    }

    // The ids of the tiers from the top of their list down.
    std::vector<std::string> tierOrder() const {
        // A tier higher up has the larger y, so the negated y sorts the top one first, whatever
        // the order of the children. Every child of the list counts as a tier here.
        std::vector<std::pair<double, std::string>> tiers;
        for (Node* tier : game.find<ScrollView>("list_recharge")->getChildren()) {
            tiers.emplace_back(-tier->getPositionY(), tier->getName());
        }
        std::ranges::sort(tiers);
        std::vector<std::string> names;
        for (const auto& [_, name] : tiers) names.push_back(name);
        return names;
    }
};

TEST_F(ThemedRecharge, ThePushDrawsTheLoginPageAndAClaimTakesTheGift) {
    open();
    EXPECT_THAT(server.sent<ThemeActivityChargeGetInfo>(), SizeIs(1));
    EXPECT_TRUE(game.sees("panel_login"));
    game.look("festival/theme_recharge_login");
    // The id is copied before the claim, as the rows change with it.
    const int first = qxdata::Base().getReuseActivityData().login.front().taskId;
    // A row's id is its day times 1000 plus its number within the day, so the whole division gives
    // the day back: 2001 / 1000 is 2.
    EXPECT_EQ(first / 1000, reuseActivityDay(qxdata::Base().getReuseActivityData()));
    game.tap("login_1.btn_get");
    // `ElementsAre` with one matcher also fails on a second request for the same gift.
    EXPECT_THAT(server.sent<ThemeActivityChargeGetReward>(),
                ElementsAre(testing::Field(&ThemeActivityChargeGetReward::rowId, first)));
    game.tap("m_BtnSure");
    EXPECT_EQ(qxdata::Base().getReuseActivityData().login.front().state, ClaimState::Taken);
    EXPECT_FALSE(game.find<Button>("login_1.btn_get")->isEnabled());
    EXPECT_FALSE(game.sees("btn_loginGift.red"));
}

// The login rows stand one every 282 points from the left edge of their page; on a wide window that page keeps the
// design's width in the middle, so the rows do not bunch at the left with an empty half beside them.
TEST_F(ThemedRecharge, TheLoginRowsStandTogetherInTheMiddleOfAWideWindow) {
    open();
    for (const Size window : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(window);
        const Rect first = game.find<Node>("login_1")->worldBox(), last = game.find<Node>("login_3")->worldBox();
        EXPECT_NEAR(game.find<Node>("login_2")->worldBox().x - first.x, 282, 1) << window.width;
        // The middle is that of the span from the first row's left edge to the third one's right
        // edge. It may be off by a twentieth of the visible width, 48 points where that is 960.
        const double middle = (first.x + last.right()) / 2, windowMiddle = director::visibleSize().width / 2;
        EXPECT_NEAR(middle, windowMiddle, 0.05 * director::visibleSize().width) << window.width;
    }
    game.look("festival/theme_recharge_login_wide");
}

TEST_F(ThemedRecharge, TiersListClaimableThenUnmetThenTakenEachByIdAndGoToPay) {
    open();
    // This is a copy: the player's own rows stay as they are until the push below brings the
    // changed ones.
    ThemeChargeTasks rows = qxdata::Base().getReuseActivityData();
    const int day = reuseActivityDay(rows) * 1000;
    // The rows are pushed out of order on purpose. The first of them gets no tier in the list,
    // which is why five rows make four names below.
    rows.recharge = {row(day + 4, ClaimState::NotMet), row(day + 9, ClaimState::NotMet, 38, 10),
                     row(day + 8, ClaimState::Taken), row(day + 6, ClaimState::Waiting),
                     row(day + 5, ClaimState::Waiting)};
    server.push<ThemeActivityChargeNotify>({qxdata::Base().getReuseActivityID(), rows});
    game.wait(1);
    game.tap("btn_rechargeGift");
    game.look("festival/theme_recharge_tiers");
    // State comes before id: 5 and 6 wait to be claimed, 9 is unmet, and 8 is taken and so stands
    // last in spite of its smaller id.
    EXPECT_THAT(tierOrder(), ElementsAre("tier_" + std::to_string(day + 5), "tier_" + std::to_string(day + 6),
                                         "tier_" + std::to_string(day + 9), "tier_" + std::to_string(day + 8)));
    EXPECT_TRUE(game.textOf("tier_" + std::to_string(day + 9) + ".title_des").ends_with("(10/38)"));
    EXPECT_TRUE(game.sees("btn_rechargeGift.red"));
    // The button of an unmet tier leads to the pay screen and closes the festival's dialog, where
    // that of a claimable one would claim.
    game.tap("tier_" + std::to_string(day + 9) + ".btn_get");
    EXPECT_TRUE(game.sees("PayLayer"));
    EXPECT_FALSE(getDialog<ReuseActivityLayer>());
}

TEST_F(ThemedRecharge, ALimitedPackSellsUntilItsLimitAndThenReadsSoldOut) {
    open();
    // The default of true answers while nothing is stored. The same default after the tap proves
    // that a false was really written.
    EXPECT_TRUE(deviceStore().getBool("first_enter", true));
    game.tap("btn_limitGift");
    EXPECT_FALSE(deviceStore().getBool("first_enter", true));
    EXPECT_FALSE(game.sees("btn_limitGift.new"));
    game.look("festival/theme_recharge_limited");
    EXPECT_TRUE(game.sees("arrow_right"));
    EXPECT_FALSE(game.sees("arrow_left"));
    game.drag("list_limitGift", -600, 0);
    game.wait(2);
    EXPECT_TRUE(game.sees("arrow_left")) << "the last pack has come into view";
    EXPECT_FALSE(game.sees("arrow_right"));
    // The list is dragged back so that the first pack is in view for the taps below.
    game.drag("list_limitGift", 600, 0);
    game.wait(2);
    // A copy keeps `target` fixed as the loop's bound while each purchase changes the player's
    // rows.
    const ReuseActivityRow pack = qxdata::Base().getReuseActivityData().purchases.front();
    const std::int64_t diamonds = getPropNumber(ITEM_DIAMOND, 1004);
    // Each turn buys one pack and confirms it, so the last turn reaches the limit.
    for (std::int64_t bought = 0; bought < pack.target; ++bought) {
        game.tap("limit_1.btn_get");
        game.tap("m_BtnSure");
    }
    EXPECT_EQ(game.textOf("limit_1.item_tipsText"), "Bán hết");
    EXPECT_FALSE(game.find<Button>("limit_1.btn_get")->isEnabled());
    // Only a drop is asked for, so the test holds whatever the packs cost.
    EXPECT_LT(getPropNumber(ITEM_DIAMOND, 1004), diamonds);
}

TEST_F(ThemedRecharge, TheDaysGiftIsToppedUpAndItsDiamondsReachTheTiersOnTheOpenPage) {
    open();
    game.tap("btn_rechargeGift");
    // The purchases still allowed stand apart from the words before them.
    EXPECT_THAT(game.textOf("gift.limitBuyCount"), testing::MatchesRegex("Giới hạn mua [0-9]+ lần"));
    game.look("festival/theme_recharge_gift");
    // This refers to the player's live rows, so it is used only before the top-up. The checks
    // after it fetch the rows afresh.
    const std::vector<ReuseActivityRow>& rows = qxdata::Base().getReuseActivityData().recharge;
    // Index 1 is read next, so a shorter list has to end the test here.
    ASSERT_THAT(rows, testing::SizeIs(testing::Gt(1)));
    // Row 0 has no tier of its own, so row 1 is the first that the list draws. Its id is kept to
    // find the tier's button after the top-up.
    const int tier = rows[1].taskId;
    EXPECT_EQ(rows[1].state, ClaimState::NotMet);
    game.tap("gift.btn_recharge");
    game.tap("Button_3");
    game.wait(1);
    EXPECT_THAT(server.sent(YUENAN_DEPOSIT), SizeIs(1));
    EXPECT_EQ(qxdata::Base().getReuseActivityData().recharge[1].state, ClaimState::Waiting);
    EXPECT_EQ(qxdata::Base().getReuseActivityData().login.at(2).state, ClaimState::Waiting)
        << "the third login gift, which leads to the pay screen, asks for a top-up of any size";
    // The page has stayed open since before the top-up, so the tier's button must have been
    // redrawn in place.
    EXPECT_TRUE(game.find<Button>("tier_" + std::to_string(tier) + ".btn_get")->isEnabled());
    EXPECT_TRUE(game.sees("tier_" + std::to_string(tier) + ".btn_get.effect_359"));
}

// The day is the first login row's id without its last three digits, 2 for 2001 and 1 for 1003.
// With no login rows it falls back to 1.
TEST(ThemedRechargeDays, TheFirstLoginRowNamesTheDay) {
    EXPECT_EQ(reuseActivityDay({.login = {row(2001, ClaimState::NotMet)}}), 2);
    EXPECT_EQ(reuseActivityDay({.login = {row(1003, ClaimState::NotMet)}}), 1);
    EXPECT_EQ(reuseActivityDay({}), 1);
}

}  // namespace
