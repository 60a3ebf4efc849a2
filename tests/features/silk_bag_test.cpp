/*
 * Drives the silk bag screen of a logged-in game by tapping its widgets, and checks it against the
 * tables, the player's stores and the test server. One test claims and buys its way through the
 * bags until the screen closes. Others write a bag into the store by hand to get a chosen progress
 * or end time, then refresh the city's button before they tap it. The last one decodes a push from
 * literal JSON and needs no screen.
 */
#include "protocol/silk_bag.h"
#include "base/json.h"
#include "driver/account_check.h"
#include "features/pay/silk_bag_layer.h"
#include "player/base.h"
#include "player/models/pay_model.h"
#include "routes/city.h"
#include "rules/badges/pay.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "tables/pay.h"

namespace {

class SilkBag : public GameTest {
protected:
    SilkBag() { game.login(); }

    static SilkbagLayer* screen() { return SilkbagLayer::find(); }
    // The bag list carries silk ids, while the screen names its tabs and reports its selection by
    // deposit id, so the tests translate here first. The id must have a table row, as the result
    // is dereferenced at once.
    static int depositOfSilk(int silkId) { return getOnesilkbagdata(silkId)->deposit_id; }
};

TEST_F(SilkBag, TheBagsTaskRewardIsClaimedAndItsPackBoughtAtItsOwnPriceUntilTheScreenCloses) {
    // A copy of the opening list: claims and purchases take bags out of the live one while the
    // loop below is still walking it.
    const auto bags = get_silk_bag_data();
    ASSERT_FALSE(bags.empty());
    game.tap("btn_silkbag");
    ASSERT_TRUE(screen());
    game.wait(1.5);
    game.look("silk_bag/first_bag");
    const int deposit = screen()->getMyDeposit();
    EXPECT_EQ(deposit, depositOfSilk(bags.front().silk_id));
    EXPECT_EQ(game.textOf("right_side.btn_right"), formatText("Chi phí %d mua", getSilkbagRData(deposit).price));
    // The whole text must match, so minutes and seconds stop at 59 while the hours may run to 99.
    EXPECT_THAT(game.textOf("end_time"), testing::MatchesRegex("[0-9][0-9]:[0-5][0-9]:[0-5][0-9]"));

    for (const SilkBagInfo& bag : bags) {
        const int shown = depositOfSilk(bag.silk_id);
        game.tap("tab" + std::to_string(shown));
        ASSERT_EQ(screen()->getMyDeposit(), shown);
        if (bag.receive_state == 1) {
            game.tap("btn_left");
            game.wait(0.5);
            EXPECT_TRUE(game.shows("Nhận thành công"));
            EXPECT_EQ(game.textOf("left_progress"), "Đã nhận");
            EXPECT_FALSE(game.sees("btn_left"));
        }
        game.tap("btn_right");
        game.wait(0.5);
        game.tap("Button_3");
        game.wait(0.5);
        game.tap("m_PlBg");
        EXPECT_EQ(PayModel().getBuyLimit(shown), 0);
        // One bag is still unfinished at this point, so the screen has to be open, and the
        // branches below dereference it.
        ASSERT_TRUE(screen());
        if (bag.receive_state == 1) {
            EXPECT_NE(screen()->getMyDeposit(), shown) << "a bag both taken and sold out leaves the screen";
        } else {
            EXPECT_TRUE(game.sees("right_side.Txt_yigou"));
            EXPECT_FALSE(game.sees("right_side.btn_right"));
            game.look("silk_bag/sold_out");
        }
    }
    ASSERT_EQ(get_silk_bag_data().size(), 1U) << "the online-time bag waits for its time";
    const SilkBagInfo online = get_silk_bag_data().front();
    // The amounts are seconds. With 750 of 1800 done this waits 1051, one past the need. The loop
    // has already bought this bag's pack, so the claim is all that keeps the screen open.
    game.wait(online.all_amount - online.finish_amount + 1);
    game.tap("tab" + std::to_string(depositOfSilk(online.silk_id)));
    game.tap("left_side.btn_left");
    game.wait(0.5);
    EXPECT_FALSE(screen()) << "every bag was taken and sold out, so the screen closed";
    EXPECT_FALSE(isOpenSilk());
    EXPECT_FALSE(game.sees("btn_silkbag"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The gain of a purchase rises within the bag's window, where the player bought it, once the reward's popup closes,
// not at the window's foot over the city that the bag's cover dims.
TEST_F(SilkBag, APurchasesGainRisesWithinTheBagsWindow) {
    game.resize({960, 640});
    game.tap("btn_silkbag");
    game.wait(1.5);
    game.tap("btn_right");
    game.wait(0.5);
    game.tap("Button_3");
    game.wait(0.5);
    game.tap("m_PlBg");
    Rect bag = game.find("btnList")->worldBox();
    for (const char* side : {"left_side", "right_side"}) bag = bag.united(game.find(side)->worldBox());
    // Counts the gain lines met over ten samples in one second, since the box check alone would
    // pass if none ever appeared.
    std::size_t seen = 0;
    for (int frame = 0; frame < 10; ++frame) {
        game.wait(0.1);
        for (const helper::ColorText* line : gainLines()) {
            EXPECT_TRUE(bag.contains(noticeBox(*line))) << line->getString();
            ++seen;
        }
    }
    EXPECT_GT(seen, 0U);
}

TEST_F(SilkBag, AnOnlineTimeTaskShowsWholeMinutesAndAfterARedrawTheirFraction) {
    const auto online = std::ranges::find_if(
        getAllsilkbagdata(), [](const auto& row) { return row.second.type == 7 && row.second.target == 30; });
    ASSERT_NE(online, getAllsilkbagdata().end());
    // 750 of 1800 seconds is 12.5 of 30 minutes: the first drawing cuts it to 12, and the redraw
    // called directly below shows 12.5. Receive state 0 keeps the claim button away.
    qxdata::Base().setsilkbagInfo({{online->first, getServerTime() + 3600, 0, 750, 1800}});
    routes::city::updateSilkbagBtn();
    game.tap("btn_silkbag");
    ASSERT_TRUE(screen());
    EXPECT_EQ(game.textOf("left_progress"), "(12/30)");
    EXPECT_FALSE(game.sees("btn_left"));
    screen()->_updataRewardBtnState(online->second.deposit_id);
    EXPECT_EQ(game.textOf("left_progress"), "12.5 phút");
}

TEST_F(SilkBag, TheLastOpenBagEndingClosesTheScreenAndHidesTheCitysButton) {
    const auto& [silkId, row] = *getAllsilkbagdata().begin();
    // The bag ends in three seconds with its reward still unclaimed, and the wait of four passes
    // that end: time running out closes the screen even so.
    qxdata::Base().setsilkbagInfo({{silkId, getServerTime() + 3, 1, 1, 1}});
    routes::city::updateSilkbagBtn();
    game.tap("btn_silkbag");
    ASSERT_TRUE(screen());
    game.wait(4);
    EXPECT_FALSE(screen());
    EXPECT_FALSE(game.sees("btn_silkbag"));
}

TEST_F(SilkBag, TheBagListDecodesFromItsPositions) {
    // The four opening brackets are the reply, its info, the list of bags and one bag. The bag's
    // third place holds a list of tasks, each with its state, finished amount and full amount in
    // that order.
    const auto push =
        decodeBody<SilkInfoNotify::Reply>(json(R"([[[[3, 1800000000, [[1, 750, 1800]]]]]])"), SILK_INFO_NOTIFY);
    ASSERT_EQ(push.info.bags.size(), 1U);
    const SilkBagState& bag = push.info.bags.front();
    EXPECT_EQ(bag.silkId, 3);
    EXPECT_EQ(bag.endTime, 1'800'000'000);
    ASSERT_EQ(bag.task.size(), 1U);
    EXPECT_EQ(bag.task.front().receiveState, 1);
    EXPECT_EQ(bag.task.front().finishAmount, 750);
    EXPECT_EQ(bag.task.front().allAmount, 1800);
}

}  // namespace
