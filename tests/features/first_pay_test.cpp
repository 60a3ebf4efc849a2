#include "driver/account_check.h"
#include "features/hero_extras/comics_layers.h"
#include "host/native_functions.h"
#include "player/pay_state.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"
#include "widgets/purchases.h"

namespace {

class FirstPay : public GameTest {
protected:
    FirstPay() { game.login(); }
};

TEST_F(FirstPay, TheFirstDepositsRewardIsClaimedOnceAndTheCitysButtonGoes) {
    ASSERT_EQ(getFirstPayState(), FirstPayState::NeverPaid);
    game.tap("btn_shouchong");
    game.look("pay/first_pay");
    EXPECT_FALSE(game.sees("btn_get"));
    EXPECT_TRUE(game.sees("btn_preview"));
    game.tap("btn_comic");
    ASSERT_NE(findScreen<ComicsLayer>(), nullptr);
    game.look("pay/first_pay_comic");
    game.tap("btn_close");
    game.tap("btn_pay");
    EXPECT_TRUE(helper::UIManager::getLayer("PAY_LAYER"));

    checkSdkBuy(2);
    game.wait(0.5);
    game.tap("Button_3");
    game.wait(1);
    EXPECT_EQ(getFirstPayState(), FirstPayState::FirstBonusWaiting);
    routes::city::jumpToUI(JUMP_TYPE_MAIN);
    game.wait(0.5);
    game.tap("btn_shouchong");
    game.look("pay/first_pay_claim");
    game.tap("btn_get");
    game.wait(1);
    EXPECT_EQ(server.sent(GET_FRIST_DEPOSIT_BONUS).size(), 1U);
    EXPECT_EQ(getFirstPayState(), FirstPayState::AllTaken);
    EXPECT_FALSE(game.sees("btn_shouchong"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// On a phone the store's wait opens once the wallet's question is answered, not over it.
TEST_F(FirstPay, OnAPhoneTheWalletsQuestionIsAnsweredAtOnce) {
    NativeFunctions().platformName = "android";
    checkSdkBuy(2);
    game.wait(0.5);
    ASSERT_TRUE(game.canTap("Button_3"));
    game.tap("Button_3");
    game.wait(1);
    EXPECT_EQ(getFirstPayState(), FirstPayState::FirstBonusWaiting);
}

}  // namespace
