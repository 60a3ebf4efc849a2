/*
 * Tests the pay screen against a test server: browsing VIP levels and buying a bag, recharging,
 * claiming daily gifts and decoding a deposit receipt. Money moves in two steps: the payment sheet
 * fills the wallet, then checkSdkBuy spends it on a deposit tier, which raises the VIP exp. The
 * tests act mainly through taps and read the outcome from both widgets and player models. Those
 * that change the account also call differencesFromServer, which exposes a gain that the client
 * counted twice or missed.
 */
#include "protocol/pay.h"
#include "base/json.h"
#include "driver/account_check.h"
#include "engine/director.h"
#include "engine/widgets/list_view.h"
#include "features/pay/pay_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/models/pay_model.h"
#include "player/vip_bag.h"
#include "protocol/jump_ids.h"
#include "routes/pay.h"
#include "rules/badges/pay.h"
#include "support/game_test.h"
#include "tables/pay.h"
#include "ui/ui_manager.h"
#include "widgets/purchases.h"

namespace {

class Pay : public GameTest {
protected:
    Pay() { game.login(); }

    // Looked up on each call rather than kept, since the layer exists only after a test has opened
    // it.
    static PayLayer* pay() { return PayLayer::find(); }
};

TEST_F(Pay, TheVipPageBrowsesTheLevelsAndSellsTheBagOfOneReached) {
    const int vip = qxdata::Base().getVipLevel();
    // The page opens one level above the player's and the loop below walks down to VIP3: at level
    // 5 it opens on VIP6 and takes three taps. From level 1 it would open on VIP2 and never meet
    // VIP3, and at level 2 the bag would not be reached yet.
    ASSERT_GE(vip, 3);
    game.tap("image_vip");
    ASSERT_TRUE(pay());
    EXPECT_TRUE(game.shows(formatText("VIP%d", vip + 1) + textByKey("pay_layer_3")));
    game.look("pay/vip_page");
    while (!game.shows("VIP3" + textByKey("pay_layer_3"))) game.tap("btn_prev");
    // Without this, a bag bought earlier would make the check after the purchase meaningless.
    ASSERT_FALSE(qxdata::VipBag().hasBagDone(3));
    game.tap("btn_buy");
    game.tap("Button_3");
    game.wait(1);
    EXPECT_TRUE(qxdata::VipBag().hasBagDone(3));
    EXPECT_TRUE(game.sees("bag_panel.bought"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    // Two steps back from VIP3 lead to VIP1, which shows the first payment note in place of a bag.
    game.tap("btn_prev");
    game.tap("btn_prev");
    game.look("pay/first_pay_level");
    // The next arrow stands at the window's edge: its badge keeps inside the window.
    ASSERT_TRUE(game.sees("btn_next.circle"));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        const Node& badge = *game.find<Node>("btn_next.circle")->children().front();
        EXPECT_TRUE(director::visibleRect().contains(badge.worldBox())) << size.width;
    }
    // Back to a fixed size, so that the last checks do not depend on which size ended the loop.
    game.resize({960, 640});
    EXPECT_TRUE(game.sees("first_pay_note"));
    EXPECT_FALSE(game.sees("bag_panel"));
}

TEST_F(Pay, TheRechargePageListsNoProductsSinceTheScreensThatOfferThemSellThem) {
    routes::pay::openPayLayer();
    game.wait(0.5);
    game.look("pay/recharge_offers");
    EXPECT_THAT(game.find<ListView>("goods_list")->getItems(), testing::IsEmpty());
    EXPECT_FALSE(game.sees("tip_arrow"));
    game.tap("btn_privilege");
    EXPECT_TRUE(game.sees("vip_panel"));
}

TEST_F(Pay, ADepositFromTheWalletRaisesTheOpenScreensVipBar) {
    const std::int64_t wallet = qxdata::Currency().getYueNanBi();
    game.tap("button_addYuanbao");
    game.look("pay/payment_sheet");
    game.tap("btn_pay");
    game.wait(0.5);
    EXPECT_EQ(qxdata::Currency().getYueNanBi(), wallet + 1000);

    routes::pay::openPayLayer();
    game.wait(0.5);
    game.look("pay/recharge_page");
    // Read after the wallet was filled, so that the rise measured below is the deposit's alone.
    const std::int64_t exp = qxdata::Base().getVipExp();
    const PayPack& pack = deposit_xml_data().at(2);
    checkSdkBuy(pack.m_Index);
    game.wait(0.5);
    EXPECT_TRUE(game.shows("Xác nhận mua"));
    game.tap("Button_3");
    game.wait(0.5);
    EXPECT_EQ(server.sent(YUENAN_DEPOSIT).size(), 1U);
    EXPECT_EQ(qxdata::Base().getVipExp(), exp + pack.vip_exp);
    EXPECT_EQ(PayModel().getVipExp(), exp + pack.vip_exp);
    EXPECT_TRUE(game.shows("Nạp thành công"));
    // The slash belongs to the prefix: without it, an expected 126 would also match a text that
    // starts with 1260.
    EXPECT_THAT(game.textOf("exp_text"), testing::StartsWith(std::to_string(exp + pack.vip_exp) + "/"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A player on the VIP page recharges the dearest tier until his VIP level rises: the header counts the new level and
// its exp, the page comes back to the level after it, and the new level's bag is for sale.
TEST_F(Pay, RechargingATierUntilTheVipLevelRisesOpensTheNextLevelsBag) {
    const int vip = qxdata::Base().getVipLevel();
    // The table is ordered by level, so its last key is the highest. At that level no deposit
    // could raise the player any further.
    ASSERT_LT(vip, vip_config_xml_data().rbegin()->first);
    // The projection makes max_element compare rows by vip_exp alone. The tier with the most exp
    // needs the fewest deposits.
    const PayPack& tier =
        std::ranges::max_element(deposit_xml_data(), {}, [](const auto& row) { return row.second.vip_exp; })->second;
    routes::pay::openVipLayer();
    game.wait(0.5);
    // The cap of 20 turns a level that never rises into a failed assertion below instead of an
    // endless loop.
    for (int deposits = 0; qxdata::Base().getVipLevel() == vip && deposits < 20; ++deposits) {
        // Starting from 0, the inner loop pays as often as the price needs: with 1000 a payment, a
        // price of 2500 takes three.
        qxdata::Currency().SetYueNanBi(0);
        while (qxdata::Currency().getYueNanBi() < tier.price) {
            game.tap("small_button_addYuanbao");
            game.tap("btn_pay");
            game.wait(0.5);
        }
        checkSdkBuy(tier.m_Index);
        game.wait(0.5);
        game.tap("Button_3");
        game.wait(0.5);
    }
    ASSERT_EQ(qxdata::Base().getVipLevel(), vip + 1);
    ASSERT_TRUE(pay());
    EXPECT_EQ(game.textOf("header.vip_num"), std::to_string(vip + 1));
    EXPECT_EQ(game.textOf("header.next_vip"), std::to_string(vip + 2));
    EXPECT_THAT(game.textOf("exp_text"), testing::StartsWith(std::to_string(qxdata::Base().getVipExp()) + "/"));
    EXPECT_TRUE(game.shows(formatText("VIP%d", vip + 2) + textByKey("pay_layer_3"))) << "back at its default level";
    // The page stands at vip + 2, so a single step back reaches the level just gained.
    game.tap("btn_prev");
    EXPECT_TRUE(game.shows(formatText("VIP%d", vip + 1) + textByKey("pay_layer_3")));
    EXPECT_TRUE(game.canTap("bag_panel.btn_buy"));
    game.look("pay/vip_risen");
    // Daily gifts wait to be taken: the gift button's badge stands on its upper right corner.
    const Node& daily = *game.find<Node>("header.btn_daily");
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(daily.children().empty());
    const Vec2 badge = daily.children().front()->worldBox().center();
    EXPECT_GT(badge.x, daily.worldBox().center().x);
    // World y grows upwards, so a greater y means higher on the screen.
    EXPECT_GT(badge.y, daily.worldBox().center().y);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Pay, TheDailyVipGiftsAreClaimedOnceEach) {
    routes::pay::openPayLayer();
    game.wait(0.5);
    game.tap("btn_daily");
    game.look("pay/daily_gifts");
    EXPECT_EQ(game.textOf("item1.vip_grade"), "VIP1");
    const Rect list = game.find<ListView>("list")->worldBox();
    for (const auto& [level, config] : vip_config_xml_data()) {
        if (config.dayRewards.empty()) continue;
        const Rect row = game.find<Widget>("item" + std::to_string(level))->worldBox();
        // A row must lie wholly inside the list's box or wholly outside it. One that only overlaps
        // the edge would be shown cut.
        EXPECT_TRUE(list.contains(row) || !list.intersects(row)) << "VIP " << level << " is cut";
    }
    game.tap("item1.button_get");
    game.wait(0.5);
    bool succeeded = game.shows("Nhận thành công");  // the full dialog leaves room for one tip at a time
    // Tips queue up, so the message is looked for up to four more times, 1.3 seconds apart: 5.2
    // seconds at the longest.
    for (int tip = 0; tip < 4 && !succeeded; ++tip) {
        game.wait(1.3);
        succeeded = game.shows("Nhận thành công");
    }
    EXPECT_TRUE(succeeded);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    game.wait(0.5);
    EXPECT_FALSE(game.find<Button>("item1.button_get")->isEnabled());
    // The first level above the player's offers a way to go there instead of a gift: at VIP 5,
    // that is item6.
    EXPECT_TRUE(game.sees(formatText("item%d.button_go", qxdata::Base().getVipLevel() + 1)));
}

TEST_F(Pay, EveryLevelsDailyGiftUpToThePlayersIsTakenAndTheBadgeGoes) {
    routes::pay::openPayLayer();
    game.wait(0.5);
    game.tap("btn_daily");
    const int vip = qxdata::Base().getVipLevel();
    for (int level = 0; level <= vip; ++level) {
        if (vip_config_xml_data_level(level)->dayRewards.empty()) continue;
        SCOPED_TRACE(level);
        const std::string button = formatText("item%d.button_get", level);
        // Rows of higher levels can lie outside the visible part of the list, where a tap would
        // not reach them.
        game.scrollTo(button);
        game.tap(button);
        game.wait(1);
    }
    // The badge is checked through its rule, not by looking for a node on the screen.
    EXPECT_TRUE(isGetAllVipReward());
    for (int level = 0; level <= vip; ++level) {
        if (vip_config_xml_data_level(level)->dayRewards.empty()) continue;
        EXPECT_FALSE(game.find<Button>(formatText("item%d.button_get", level))->isEnabled()) << level;
    }
    game.scrollTo("item1");
    game.look("pay/daily_gifts_taken");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A slow answer lets the wait panel lapse and the player tap again before it comes: each claim's gift is counted once,
// though the first answer runs the callbacks of both.
TEST_F(Pay, DailyVipGiftsClaimedBeforeTheFirstAnswerAreEachCountedOnce) {
    struct Case {
        std::string_view name;
        int first, second;
    };
    routes::pay::openPayLayer();
    game.wait(0.5);
    game.tap("btn_daily");
    // The refused second claim of one level ends with a message over the list: that case goes last.
    for (const Case& c : {Case{"two levels", 2, 3}, Case{"one level twice", 1, 1}}) {
        SCOPED_TRACE(c.name);
        server.holdReplies(GET_VIP_DAILY_AWARD);
        game.tap(formatText("item%d.button_get", c.first));
        // One second past the limit, so that the wait panel is gone and the second tap reaches its
        // button while the first answer is still held.
        game.wait(DEFAULT_WAIT_SECONDS + 1);
        game.tap(formatText("item%d.button_get", c.second));
        server.release();
        game.wait(2);
        EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    }
}

TEST_F(Pay, TheDepositReceiptDecodesFromItsPositions) {
    // The body is a bare array, so position alone gives a value its meaning: 9 comes first and is
    // the commodity, 4 is second and is the level. The values all differ, so two swapped fields
    // would be noticed.
    const auto push =
        decodeBody<UserDepositNotify::Reply>(json(R"([9, 4, 2300, 300, 850, "LS-9", 3000])"), USER_DEPOSIT_NOTIFY);
    EXPECT_EQ(push.commodityId, 9);
    EXPECT_EQ(push.vipLevel, 4);
    EXPECT_EQ(push.vipExp, 2300);
    EXPECT_EQ(push.price, 300);
    EXPECT_EQ(push.totalPaid, 850);
    EXPECT_EQ(push.orderId, "LS-9");
    EXPECT_EQ(push.diamonds, 3000);
}

}  // namespace
