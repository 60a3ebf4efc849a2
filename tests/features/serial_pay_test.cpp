/*
 * Checks the page of daily pay boxes against the local server. A test sets what was paid today,
 * opens the page so that it asks for the state of its boxes, and then looks at the widgets, the
 * requests and the recorded progress. The veteran gets a page for a running series with a grand
 * prize, while a new player gets a list of rows. After a claim the player's data are compared with
 * the server's, so that a change made on one side alone is noticed.
 */
#include "protocol/serial_pay.h"
#include "base/server_time.h"
#include "driver/account_check.h"
#include "engine/widgets/button.h"
#include "features/activity/activity_layer.h"
#include "localserver/pay.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/events/open_activities.h"
#include "routes/activity.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace {

using localserver::PayLedger;
using localserver::Session;

class SerialPay : public GameTest {
protected:
    using GameTest::GameTest;

    void open() {
        // The wait leaves time for the replies to the page's own questions.
        routes::activity::openActivityPage("SerialPay");
        game.wait(0.5);
    }
    void close() { closeScreen<ActivityLayer>(); }
    // Sets the amount on the server and in the player's data alike, so that the two still agree
    // when they are compared. It replaces the day's total: 12 followed by 45 means 45 paid, not
    // 57.
    void payToday(std::int64_t amount) {
        server.edit([amount](Session& s) { s.data<PayLedger>().paidToday = amount; });
        qxdata::Base().setDailyDeposit(amount);
    }
    bool isEnabled(std::string_view button) const { return game.find<Widget>(button)->isEnabled(); }
    // Gives the first of the pictures shown, so the button must show at least one.
    std::string pictureOf(std::string_view button) const { return game.find<Button>(button)->shownPictures().at(0); }
};

// The veteran's thirty-first day falls in a series of five daily boxes and a grand one.
TEST_F(SerialPay, APaidDayOpensTheNextBoxAndTheOneAfterItWaitsForTomorrow) {
    game.login();
    const int series = get_serial_pay_index();
    open();
    game.look("pay/serial_pay_unpaid");
    EXPECT_EQ(server.sent<CheckSerialPayAward>().back().box, 1);
    EXPECT_TRUE(game.sees("m_BtnGo"));
    EXPECT_FALSE(game.sees("m_BtnGet"));
    close();

    payToday(30);
    open();
    EXPECT_TRUE(isEnabled("m_BtnGet"));
    game.tap("m_BtnGet");
    game.look("pay/serial_pay_claimed");
    game.tap("m_BtnSure");
    // The progress packs the series and the box into one number: box 1 of series 3 is 3001.
    EXPECT_EQ(qxdata::BuyResource().GetSerialPayAwarded(), series * 1000 + 1);
    EXPECT_TRUE(game.sees("m_PlBox0.m_BtnOpen"));
    // After the claim the page asks for the next box by itself, and today's payment, already used,
    // does not open it.
    EXPECT_EQ(server.sent<CheckSerialPayAward>().back().box, 2);
    EXPECT_FALSE(isEnabled("m_BtnGet"));
    EXPECT_FALSE(game.sees("m_BtnGo"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    game.tap("m_PlGrandPrix.icon");
    // The grand prize is numbered after the five daily boxes.
    EXPECT_EQ(server.sent<CheckSerialPayAward>().back().box, 6);
}

TEST_F(SerialPay, AClaimIsKeptThoughThePageClosedAndAnEndedSeriesIgnoresBoxes) {
    game.login();
    payToday(30);
    open();
    // Keeps the claim unanswered until the page is gone, so the reply must be recorded without it.
    server.holdReplies(GET_SERIAL_PAY_AWARD);
    game.tap("m_BtnGet");
    game.wait(DEFAULT_WAIT_SECONDS);
    close();
    server.release();
    game.wait(1);
    EXPECT_EQ(qxdata::BuyResource().GetSerialPayAwarded() % 1000, 1);
    game.tap("m_BtnSure");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    open();
    // Day 31 less 40 falls before the first day, so no series runs, though the page is still open.
    setServerTime(getServerTime() - 40 * SECONDS_PER_DAY);
    ASSERT_EQ(get_serial_pay_index(), 0);
    server.forgetRequests();
    game.tap("m_PlBox2.m_BtnClose");
    EXPECT_TRUE(server.sent<CheckSerialPayAward>().empty());
}

class SerialPayOfANewPlayer : public SerialPay {
protected:
    SerialPayOfANewPlayer() : SerialPay("new") { game.login(); }
};

TEST_F(SerialPayOfANewPlayer, TheFirstDaysListTheirBoxesAndAClaimRedrawsOnlyItsRow) {
    payToday(12);
    open();
    game.look("pay/serial_pay_list");
    EXPECT_TRUE(game.shows("(12/30)"));
    // Today's payment counts towards the first box alone, so the second stays at 0.
    EXPECT_EQ(game.textOf("box_2.text"), get_serial_pay_box_data(2)->info.desc + "(0/30)");
    EXPECT_EQ(pictureOf("box_1.btn"), "ui_main/common_btn/qianwang_l.png");
    EXPECT_EQ(pictureOf("box_2.btn"), "ui_main/common_btn/weikaiqihui_l.png");
    close();

    payToday(45);
    open();
    // The shown progress stops at the goal: 45 paid reads as 30 of 30.
    EXPECT_TRUE(game.shows("(30/30)"));
    game.tap("box_1.btn");
    game.tap("m_BtnSure");
    EXPECT_EQ(pictureOf("box_1.btn"), "ui_main/common_btn/got-l.png");
    EXPECT_EQ(pictureOf("box_2.btn"), "ui_main/common_btn/weikaiqihui_l.png");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// The server refuses the first row's state: the row is not left dead, a tap asks again and shows what it says.
TEST_F(SerialPayOfANewPlayer, ARowWhoseStateWasRefusedAsksAgainWhenTapped) {
    payToday(12);
    // Must come before the page opens, because opening it sends the request to be refused.
    server.refuseNext(CHECK_SERIAL_PAY_AWARD, INTERN_ERROR);
    open();
    game.tap("Button_3");
    EXPECT_TRUE(isEnabled("box_1.btn"));
    EXPECT_EQ(pictureOf("box_2.btn"), "ui_main/common_btn/weikaiqihui_l.png");
    game.tap("box_1.btn");
    EXPECT_EQ(server.sent<CheckSerialPayAward>().back().box, 1);
    EXPECT_EQ(pictureOf("box_1.btn"), "ui_main/common_btn/qianwang_l.png");
    EXPECT_TRUE(isEnabled("box_1.btn"));
    EXPECT_TRUE(game.shows("(12/30)"));
    EXPECT_TRUE(getDialog<ActivityLayer>()) << "it asked, it did not go to pay";
}

}  // namespace
