/*
 * Plays the limited packs through to the end: the popup is opened from the city, packs are bought
 * by taps, and PayModel, getLimitGiftList and the labels on screen are compared as they change.
 * The fixture logs in first, since the popup's button is in the city. The buys share one running
 * state, so the order of the steps matters: a purchase lowers a limit that later counts rest on.
 */
#include "driver/account_check.h"
#include "features/pay/limit_gift_layer.h"
#include "player/models/pay_model.h"
#include "rules/badges/pay.h"
#include "support/game_test.h"
#include "tables/pay.h"

namespace {

class LimitGift : public GameTest {
protected:
    LimitGift() { game.login(); }

    static LimitGiftLayer* popup() { return LimitGiftLayer::find(); }

    void buyShown() {
        game.tap("center.bg.buybtn");
        game.wait(0.5);
        game.tap("Button_3");
        game.wait(0.5);
        game.tap("m_PlBg");
    }
};

TEST_F(LimitGift, BuyingEveryPackToTheLastClosesThePopupAndHidesTheCitysButton) {
    const auto gifts = getLimitGiftList();
    ASSERT_GE(gifts.size(), 2U);
    ASSERT_LE(gifts.size(), 4U);
    game.tap("btn_limitgift");
    ASSERT_TRUE(popup());
    game.wait(1.5);
    game.look("limit_gift/packs");
    EXPECT_TRUE(game.sees("center.gift" + std::to_string(gifts.size())));
    const auto& [firstIndex, first] = *gifts.begin();
    EXPECT_EQ(game.textOf("center.bg.lefttimes"), std::to_string(PayModel().getBuyLimit(firstIndex)));

    game.tap("center.gift2");
    const int second = std::next(gifts.begin())->first;
    const int left = PayModel().getBuyLimit(second);
    buyShown();
    ASSERT_TRUE(popup());
    EXPECT_EQ(PayModel().getBuyLimit(second), left - 1);
    EXPECT_EQ(game.textOf("center.bg.lefttimes"), std::to_string(left - 1)) << "the shown position stays";

    // Each buy takes one from its pack's limit, so the popup closes after exactly the buys that are left.
    int buysLeft = 0;
    // Summed after the first buy: if limits of 1 and 3 remain, buysLeft is 4. Should the popup go
    // early, the loop stops with buysLeft above zero.
    for (const auto& gift : getLimitGiftList()) buysLeft += PayModel().getBuyLimit(gift.first);
    bool sawOnePack = false;
    for (; buysLeft > 0 && popup(); --buysLeft) {
        // Checked before the buy, while the last pack still has one left to show.
        if (!sawOnePack && getLimitGiftList().size() == 1) {
            sawOnePack = true;
            game.look("limit_gift/one_pack");
            EXPECT_FALSE(game.sees("center.gift1")) << "one pack shows no tabs";
        }
        buyShown();
    }
    EXPECT_TRUE(sawOnePack);
    EXPECT_EQ(buysLeft, 0) << "the popup closed before the last buy";
    EXPECT_TRUE(getLimitGiftList().empty());
    EXPECT_FALSE(popup());
    EXPECT_FALSE(game.sees("btn_limitgift"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

}  // namespace
