/*
 * Drives the VIP service panel and the custom purchase popup inside a logged-in game that talks to
 * a test server. Tests open the popups through the pay routes, let game time pass, then compare
 * the widgets with the player's data, the device store and the commands the server received. A
 * purchase takes two taps, one on the popup and one on the confirmation dialog. Review mode is
 * switched on before a route is called, since it changes what the route opens.
 */
#include "base/server_time.h"
#include "base/text.h"
#include "engine/widgets/image_view.h"
#include "host/device_store.h"
#include "host/review_mode.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/models/pay_model.h"
#include "protocol/account.h"
#include "protocol/commands.h"
#include "routes/pay.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* VIP_SERVICE = "pay_vip_service_csb";
constexpr const char* CUSTOM_BUY = "custom_buy_layer";
constexpr const char* SEEN_MARK = "VIPServiceLayer_show_time";
// Keys of deposit_xml_data(). WEAPON_PACK brings up panel custom2 and HERO_PACK custom1, while
// DIAMOND_PACK has no popup.
constexpr int HERO_PACK = 12, WEAPON_PACK = 14, DIAMOND_PACK = 2;

class PayPopups : public GameTest {
protected:
    PayPopups() { game.login(); }

    static bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }

    // As the pay screen opens it, over itself.
    void openCustomBuy(int product) {
        routes::pay::openPayLayer();
        routes::pay::openCustomBuy(product);
        game.wait(0.5);
    }
};

TEST_F(PayPopups, TheVipServiceShowsTheServersContactAndFollowsItsNextConfiguration) {
    routes::pay::openVipService();
    // Read before the wait: a time taken a second later could differ from the stored mark, which
    // is compared for equality.
    const Timestamp shown = getServerTime();
    game.wait(1);
    ASSERT_TRUE(isOpen(VIP_SERVICE));
    EXPECT_EQ(game.textOf("text_vip"), qxdata::Base().getVipServiceqq());
    EXPECT_FALSE(game.textOf("text_vip").empty());
    EXPECT_EQ(deviceStore().getTimestamp(SEEN_MARK), shown);
    game.look("pay/vip_service");

    // The panel stays open during this push, so the new text proves that it listens and needs no
    // reopening.
    server.push<NotifyServerConfig>({.m_iVipServiceName = "Tiểu Kiều", .m_iVipServiceqq = "Zalo: 0911 222 333"});
    game.wait(0.5);
    EXPECT_EQ(game.textOf("text_vip"), "Zalo: 0911 222 333");

    game.tap("text_vip");
    EXPECT_TRUE(isOpen(VIP_SERVICE)) << "a touch on the panel keeps it open";
    game.tap("vip_close");
    EXPECT_FALSE(isOpen(VIP_SERVICE));
    EXPECT_FALSE(game.sees("text_vip"));
}

TEST_F(PayPopups, InStoreReviewTheVipServiceIsNeitherShownNorMarkedSeen) {
    sdk::SetIOSDebug();
    routes::pay::openVipService();
    game.wait(0.5);
    EXPECT_FALSE(isOpen(VIP_SERVICE));
    EXPECT_FALSE(game.sees("text_vip"));
    EXPECT_EQ(deviceStore().getTimestamp(SEEN_MARK), 0);
}

TEST_F(PayPopups, ACustomProductShowsItsPanelTitleAndPriceAndClosesOnceBought) {
    const PayPack& pack = deposit_xml_data().at(WEAPON_PACK);
    // The panel and the title picture expected below both follow from this 2, so a changed table
    // row stops the test here.
    ASSERT_EQ(pack.custom_show, 2);
    openCustomBuy(WEAPON_PACK);
    ASSERT_TRUE(isOpen(CUSTOM_BUY));
    EXPECT_TRUE(game.sees("custom2"));
    EXPECT_FALSE(game.sees("custom1"));
    EXPECT_THAT(game.find<ImageView>("title")->shownPictures(),
                testing::ElementsAre("ui_main/MonthlyCard/customtitle2.png"));
    EXPECT_EQ(game.textOf("price"), formatText("%dKNB", pack.price));
    EXPECT_EQ(game.textOf("name"), pack.name);
    game.look("pay/custom_buy");

    // Counted before buying, so that owned + 1 holds for any starting stock.
    const std::int64_t owned = getPropNumber(pack.buy_item_type, pack.buy_item_id);
    game.tap("buy");
    EXPECT_TRUE(isOpen(CUSTOM_BUY)) << "the purchase waits for its receipt";
    ASSERT_TRUE(game.shows("Xác nhận mua"));
    game.tap("Button_3");
    game.wait(1);
    EXPECT_EQ(server.sent(YUENAN_DEPOSIT).size(), 1U);
    EXPECT_FALSE(isOpen(CUSTOM_BUY));
    EXPECT_EQ(getPropNumber(pack.buy_item_type, pack.buy_item_id), owned + 1);
}

TEST_F(PayPopups, ARefusedCustomPurchaseLeavesThePopupOpen) {
    openCustomBuy(HERO_PACK);
    EXPECT_TRUE(game.sees("custom1"));
    EXPECT_FALSE(game.sees("custom2"));
    game.look("pay/custom_buy_hero");
    // This first purchase succeeds and only prepares the refusal: the same pack is asked for again
    // below.
    game.tap("buy");
    game.tap("Button_3");
    game.wait(1);
    ASSERT_FALSE(isOpen(CUSTOM_BUY));
    game.tap("m_PlBg");

    routes::pay::openCustomBuy(HERO_PACK);
    game.wait(0.5);
    game.tap("buy");
    game.wait(0.5);
    // Button_3 is not tapped this time: the refusal comes before any confirmation.
    EXPECT_TRUE(game.shows(textByKey("pay_layer_15")));
    EXPECT_TRUE(isOpen(CUSTOM_BUY));
    game.tap("close");
    EXPECT_FALSE(isOpen(CUSTOM_BUY));
}

TEST_F(PayPopups, AProductWithoutItsOwnLookOrInStoreReviewIsBoughtAtOnce) {
    const auto buysAtOnce = [this](int product) {
        // The count is relative because the lambda runs twice in one test: the first call goes
        // from 0 to 1, so the second has to start from 1 and expect 2.
        const std::size_t checks = server.sent(CHECK_CAN_DEPOSIT).size();
        routes::pay::openCustomBuy(product);
        game.wait(0.5);
        const bool atOnce = server.sent(CHECK_CAN_DEPOSIT).size() == checks + 1 && !isOpen(CUSTOM_BUY);
        if (game.shows("Xác nhận mua")) game.tap("Button_2");
        return atOnce;
    };
    EXPECT_TRUE(buysAtOnce(DIAMOND_PACK));
    // Has to follow the diamond pack, which must be judged outside review mode. WEAPON_PACK does
    // have a popup otherwise, so only the mode explains its absence.
    sdk::SetIOSDebug();
    EXPECT_TRUE(buysAtOnce(WEAPON_PACK));
}

}  // namespace
