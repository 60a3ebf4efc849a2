#include "driver/account_check.h"
#include "features/hero_extras/comics_layers.h"
#include "host/native_functions.h"
#include "localserver/pay.h"
#include "player/pay_state.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"
#include "widgets/purchases.h"

namespace {

// Both popups are paid for on the pay screen that their button opens, then claimed from the city's button.
class DepositPopupTest : public GameTest {
protected:
    // Buys the cheapest product, comes back to the city and claims the popup's reward, after a look at its claim.
    void payThenClaim(FirstPayState waiting, const char* claimShot) {
        checkSdkBuy(2);
        game.wait(0.5);
        game.tap("Button_3");
        game.wait(1);
        ASSERT_EQ(getFirstPayState(), waiting);
        routes::city::jumpToUI(JUMP_TYPE_MAIN);
        game.wait(0.5);
        game.tap("btn_shouchong");
        game.look(claimShot);
        game.tap("btn_get");
        game.wait(1);
    }

    void expectAllTaken() {
        EXPECT_EQ(getFirstPayState(), FirstPayState::AllTaken);
        EXPECT_FALSE(game.sees("btn_shouchong"));
        EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    }
};

class FirstPay : public DepositPopupTest {
protected:
    FirstPay() { game.login(); }
};

TEST_F(FirstPay, TheFirstDepositsRewardIsClaimedOnceAndTheCitysButtonGoes) {
    ASSERT_EQ(getFirstPayState(), FirstPayState::NeverPaid);
    game.tap("btn_shouchong");
    game.look("pay/first_pay");
    double x = 0;  // the icons stand 95 apart from the holder's left edge
    for (const Node* icon : game.find<Node>("center.rewards")->getChildren()) {
        EXPECT_DOUBLE_EQ(icon->getPosition().x, x);
        x += 95;
    }
    EXPECT_GT(x, 95);
    EXPECT_FALSE(game.sees("btn_get"));
    EXPECT_TRUE(game.sees("btn_preview"));
    game.tap("btn_comic");
    ASSERT_NE(getDialog<ComicsLayer>(), nullptr);
    game.look("pay/first_pay_comic");
    game.tap("btn_close");
    game.tap("btn_pay");
    EXPECT_TRUE(helper::UIManager::getLayer("PAY_LAYER"));

    payThenClaim(FirstPayState::FirstBonusWaiting, "pay/first_pay_claim");
    EXPECT_EQ(server.sent(GET_FRIST_DEPOSIT_BONUS).size(), 1U);
    expectAllTaken();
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

// A player who took the first deposit's reward on an earlier day is offered the day's first deposit: its own popup,
// without the hero's comic and preview, claimed once he has paid today; then the city's button goes.
class DailyFirstPay : public DepositPopupTest {
protected:
    DailyFirstPay() {
        server.edit([](localserver::Session& s) {
            localserver::PayLedger& ledger = s.data<localserver::PayLedger>();
            ledger.totalPaid = 100;
            ledger.firstBonusTaken = true;
        });
        game.login();
    }
};

TEST_F(DailyFirstPay, TheDaysFirstDepositIsPaidForThenClaimedAndTheCitysButtonGoes) {
    ASSERT_EQ(getFirstPayState(), FirstPayState::NotPaidToday);
    EXPECT_EQ(game.textOf("btn_shouchong.btn_name"), "Nạp đầu ngày");
    game.tap("btn_shouchong");
    game.look("pay/daily_pay");
    EXPECT_FALSE(game.sees("btn_comic"));
    EXPECT_FALSE(game.sees("btn_preview"));
    EXPECT_FALSE(game.sees("btn_get"));
    game.tap("btn_pay");
    ASSERT_TRUE(helper::UIManager::getLayer("PAY_LAYER"));

    payThenClaim(FirstPayState::DailyBonusWaiting, "pay/daily_pay_claim");
    EXPECT_EQ(server.sent(GET_DAILY_DEPOSIT_BONUS).size(), 1U);
    EXPECT_EQ(server.sent(GET_FRIST_DEPOSIT_BONUS).size(), 0U);
    expectAllTaken();

    // The jump still opens the day's offer, with only its way to pay.
    game.jump(JUMP_TYPE_FIRST_DEPOSIT_LAYER);
    EXPECT_TRUE(game.sees("btn_pay"));
    EXPECT_FALSE(game.sees("btn_get"));
    EXPECT_FALSE(game.sees("btn_comic"));

    // A jump to the city leaves no popup over it, though the popup has no name to be swept by.
    game.jump(JUMP_TYPE_MAIN);
    EXPECT_FALSE(game.sees("btn_pay"));
    EXPECT_TRUE(helper::UIManager::getLayer("MAIN_CITY") && helper::UIManager::getLayer("TOP_MENU"));

    // A scripted jump elsewhere closes it first, as the player would before tapping the market's stall.
    game.jump(JUMP_TYPE_FIRST_DEPOSIT_LAYER);
    game.jump(JUMP_TYPE_BLACK_MARKET);
    EXPECT_FALSE(game.sees("btn_pay"));
    EXPECT_TRUE(helper::UIManager::getLayer("BlackMarket_Layer"));
}

}  // namespace
