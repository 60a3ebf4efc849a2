/*
 * Plays through the seven-day event: its days, its tabs, the login gifts, the daily offer, top-ups
 * and the jump to a goal's feature. A role's age decides everything, so the fixtures set its time
 * of making on the server before the login and let the event work out the day from it. Claims are
 * checked along their whole path, from the tapped row through the request to the bitmap in the
 * activity record, the items owned and the redrawn button. The last, parameterised test walks the
 * edges of the event's span.
 */
#include "rules/seven_days.h"
#include "base/bitmap.h"
#include "base/screen_memory.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "features/challenge/climb_tower_layer.h"
#include "features/festival/seven_days_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "protocol/account.h"
#include "protocol/activity.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "support/game_test.h"
#include "tables/activity/server_age.h"
#include "tables/pay.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr int LOGIN_LIST = SEVEN_DAY_LOGIN_LIST_ID;
constexpr int OFFER_LIST = 10003;
// The first row of the list for the chosen day and tab, so what it names changes with the taps
// made before.
constexpr const char* FIRST_ROW = "node_info.list.item_1.btn";

// The veteran's role was made two days ago, so this is the third of the seven days.
class SevenDays : public GameTest {
protected:
    // Days count from 1, so two days back makes today day 3. The requests of the login are
    // forgotten before the tap, so that a test counts those sent by opening the event.
    SevenDays() {
        server.edit([](localserver::Session& s) { s.role().createTime = s.now() - 2 * SECONDS_PER_DAY; });
        game.login();
        server.forgetRequests();
        game.tap("btn_sevenday");
    }

    SevendayLayer* screen() { return getDialog<SevendayLayer>(); }
    // The list must already be among the player's activities, since the result is dereferenced.
    const ActivityRecord& record(int list) { return *qxdata::Base().findActivityInfo(list); }
    // Looked up at each call, so that a test reads the row now on the screen and not one from
    // before a redraw.
    Button* firstButton() { return game.find<Button>(FIRST_ROW); }
};

TEST_F(SevenDays, OpensOnTheRolesDayAndTakesAnEarlierDaysLoginGift) {
    EXPECT_THAT(server.sent<GetAllActiveInfo>(), SizeIs(1));
    ASSERT_TRUE(screen());
    EXPECT_EQ(getCreateDay(), 3);
    // Seven days make six steps of scrolling. Day 3 is two steps in: 100 / 6 * 2 is about 33.3
    // percent.
    EXPECT_NEAR(game.find<ListView>("listview")->getScrolledPercent().x, 100.0 / 6 * 2, 0.01);
    EXPECT_THAT(game.find<ImageView>("back")->shownPictures(), testing::Contains("ui_main/SevenDay/3.png"));
    EXPECT_TRUE(game.find<Button>("day_3")->isLight());
    EXPECT_TRUE(game.find<Button>("btn_1")->isLight());
    EXPECT_TRUE(game.sees("day_1.circle"));
    game.look("festival/seven_days");

    game.tap("day_1");
    const GoalTask& gift = *sevenDayTask(LOGIN_LIST, 1);
    const ItemTriple reward = gift.rewards.front();
    // Counted before the claim, since the sample player may own some of the item already.
    const std::int64_t owned = getPropNumber(reward.type, reward.id);
    EXPECT_EQ(game.textOf("node_info.list.item_1.title"), gift.title + "(1/1)");
    game.tap(FIRST_ROW);
    ASSERT_THAT(server.sent<ReceiveActiveBonus>(), SizeIs(1));
    EXPECT_EQ(server.sent<ReceiveActiveBonus>()[0].order, 1);
    // The bitmap's tier is the number of the day whose gift was taken.
    EXPECT_TRUE(isTierSet(record(LOGIN_LIST).m_strActiveBitmap, 1));
    EXPECT_EQ(getPropNumber(reward.type, reward.id), owned + reward.amount);
    EXPECT_FALSE(firstButton()->isTouchEnabled());
    EXPECT_EQ(getSevendayBtnState(1, 1, LOGIN_LIST, 1), SevenDayState::Taken);
    EXPECT_TRUE(game.shows(textByKey("activity_text_4", GameItem::getName(reward.type, reward.id), reward.amount)));
    game.look("festival/seven_days_login_gift_taken");
}

TEST_F(SevenDays, TheScrollButtonsMoveTheDaysByATenthAndStopAtTheEnds) {
    auto* days = game.find<ListView>("listview");
    const double opened = days->getScrolledPercent().x;
    game.tap("m_BtnProv");
    // From about 33.3 one press leads to 23.3.
    EXPECT_NEAR(days->getScrolledPercent().x, opened - 10, 0.01);
    // Four more presses would reach about -16.7, so the list must stop at exactly 0.
    for (int press = 0; press < 4; ++press) game.tap("m_BtnProv");
    EXPECT_EQ(days->getScrolledPercent().x, 0);
    // Twelve presses from 0 would come to 120, so the list must stop at exactly 100.
    for (int press = 0; press < 12; ++press) game.tap("m_BtnNext");
    EXPECT_EQ(days->getScrolledPercent().x, 100);
}

TEST_F(SevenDays, ALaterDaysLoginRowShowsTheDaysSoFarAndLeadsNowhere) {
    game.tap("day_5");
    // The role is in its third day, which the row counts as three of the five logins needed.
    EXPECT_EQ(game.textOf("node_info.list.item_1.title"), sevenDayTask(LOGIN_LIST, 5)->title + "(3/5)");
    EXPECT_FALSE(game.sees("day_5.circle"));
    // Cleared after the day was chosen, so that the empty list below speaks of the tap on the row
    // alone.
    server.forgetRequests();
    game.tap(FIRST_ROW);
    EXPECT_THAT(server.requests(), IsEmpty());
    EXPECT_TRUE(screen());
}

TEST_F(SevenDays, TodaysOfferLosesItsBadgeOnceSeenAndIsBoughtOnce) {
    const GoalTask& offer = *sevenDayTask(OFFER_LIST, 3);
    EXPECT_TRUE(game.sees("btn_4.circle"));
    game.tap("btn_4");
    EXPECT_FALSE(game.sees("btn_4.circle"));
    // That the offer was seen is remembered under a key made of the day, 3, and the tab, 4.
    EXPECT_TRUE(g_dictRed().contains("activity_red3_4"));
    EXPECT_EQ(game.textOf("price_num1"), std::to_string(offer.fDiscount));
    EXPECT_EQ(game.textOf("price_num2"), std::to_string(offer.price.amount));
    game.look("festival/seven_days_offer");

    // Read right before the purchase, so the difference is the offer's price and nothing else.
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.tap("btn_buy");
    EXPECT_EQ(qxdata::Currency().getYuanBao(), diamonds - offer.price.amount);
    EXPECT_TRUE(isTierSet(record(OFFER_LIST).m_strActiveBitmap, 3));
    auto* buy = game.find<Button>("btn_buy");
    // A bought offer must be both dead to touch and dimmed, as either alone would mislead the
    // player.
    EXPECT_FALSE(buy->isTouchEnabled());
    EXPECT_FALSE(buy->isBright());
}

TEST_F(SevenDays, AClaimWhoseScreenClosedFirstStillTakesTheRow) {
    game.tap("day_2");
    const ItemTriple reward = sevenDayTask(LOGIN_LIST, 2)->rewards.front();
    const std::int64_t owned = getPropNumber(reward.type, reward.id);
    // The claim stays under way while the screen closes, so its reply must update the player's
    // data with no screen there to receive it.
    server.holdReplies();
    game.tap(FIRST_ROW);
    screen()->close();
    server.release();
    game.wait(1);
    EXPECT_TRUE(isTierSet(record(LOGIN_LIST).m_strActiveBitmap, 2));
    EXPECT_EQ(getSevendayBtnState(2, 1, LOGIN_LIST, 2), SevenDayState::Taken);
    EXPECT_EQ(getPropNumber(reward.type, reward.id), owned + reward.amount);

    // Opened again, the screen must draw the row from the stored record, where the gift is already
    // taken.
    game.tap("btn_sevenday");
    game.tap("day_2");
    EXPECT_FALSE(firstButton()->isTouchEnabled());
}

TEST_F(SevenDays, AfterMidnightTheNewDaysRowWaitsForTheScreenToBeOpenedAgain) {
    // The role is now in its day 4, but the open screen still works with what was fetched on day
    // 3, so the new gift cannot be claimed yet.
    skipToNextDay();
    game.tap("day_4");
    EXPECT_EQ(getSevendayBtnState(4, 1, LOGIN_LIST, 4), SevenDayState::Waiting);
    server.forgetRequests();
    game.tap(FIRST_ROW);
    EXPECT_THAT(server.sent<ReceiveActiveBonus>(), IsEmpty());
    EXPECT_TRUE(game.shows(textByKey("activity_text_1")));
}

TEST_F(SevenDays, ATopUpWhileOpenDrawsTheChosenCellAgain) {
    game.tap("day_1");
    // Takes the first pack that costs at least 60, enough to reach the day's first top-up goal in
    // one payment.
    const auto pack =
        std::ranges::find_if(deposit_xml_data(false), [](const auto& entry) { return entry.second.price >= 60; });
    ASSERT_NE(pack, deposit_xml_data(false).end());
    // Sent directly, so that the event's screen stays open while the payment arrives.
    sendMessage(YueNanDeposit{pack->first});
    game.wait(1);
    // The redraw must keep the day the player had chosen and not jump back to the role's own day.
    EXPECT_TRUE(game.find<Button>("day_1")->isLight());
    EXPECT_EQ(getSevendayBtnState(1, 1, 10002, 1), SevenDayState::Waiting);
    // The goal is 60, and the count stops there even if the pack costs more.
    EXPECT_EQ(game.textOf("node_info.list.item_2.title"), sevenDayTask(10002, 1)->title + "(60/60)");
}

TEST_F(SevenDays, AGoalNotReachedLeadsToItsFeatureAndClosesTheEvent) {
    game.tap("day_6");
    game.tap("btn_2");  // floors of the climbing tower, more than the veteran has climbed
    game.tap(FIRST_ROW);
    // The event must be gone as well, not merely covered by the tower's screen.
    EXPECT_FALSE(screen());
    EXPECT_TRUE(getDialog<ClimbTowerLayer>());
}

class NewRolesSevenDays : public GameTest {
protected:
    NewRolesSevenDays() : GameTest("new") {}
};

TEST_F(NewRolesSevenDays, TheFirstDayKeepsTheDawnAndTheListAtItsStart) {
    game.login();
    routes::city::openMainCity();
    game.wait(1);
    game.tap("btn_sevenday");
    // Day 1 is no step in, so the list must not have scrolled.
    EXPECT_EQ(game.find<ListView>("listview")->getScrolledPercent().x, 0);
    EXPECT_THAT(game.find<ImageView>("back")->shownPictures(), testing::Contains("ui_main/SevenDay/1.png"));
    EXPECT_EQ(getSevendayBtnState(1, 1, LOGIN_LIST, 1), SevenDayState::Waiting);
    EXPECT_FALSE(game.sees("day_2.circle"));
    game.look("festival/seven_days_first_day");
}

// The event runs from the role's first day to the end of its seventh: the city shows its entry and the screen opens
// on the role's day, its banner chosen and its rows listed; later the entry is gone and the jump says the event has
// closed. A clock behind the role's making (its day 0) opens the first day.
struct MadeDaysBack {
    // Whole days between the role's making and the server's clock; -1 puts the making a day ahead
    // of the clock.
    int days;
    int openingDay;  // 0: the event is over
};

class ARoleMadeDaysBack : public GameTest, public testing::WithParamInterface<MadeDaysBack> {};

TEST_P(ARoleMadeDaysBack, SeesTheEventOnItsDayOrClosed) {
    const auto [days, openingDay] = GetParam();
    server.edit([days](localserver::Session& s) { s.role().createTime = s.now() - days * SECONDS_PER_DAY; });
    game.login();
    // Once the event is over there is no screen to look at, so this case checks the entry and the
    // jump and ends here.
    if (openingDay == 0) {
        EXPECT_FALSE(game.sees("btn_sevenday"));
        game.jump(JUMP_TYPE_OPEN_SERVICE_CARNIVAL);
        EXPECT_FALSE(getDialog<SevendayLayer>());
        EXPECT_TRUE(game.shows("Sự kiện đã đóng"));
        return;
    }
    game.tap("btn_sevenday");
    ASSERT_TRUE(getDialog<SevendayLayer>());
    // Goes through the whole banner, so a second lit day fails as surely as a missing one.
    for (int day = 1; day <= open_server_activity_day_count(); ++day)
        EXPECT_EQ(game.find<Button>(fmt::format("day_{}", day))->isLight(), day == openingDay) << day;
    EXPECT_TRUE(game.sees("node_info.list.item_1.title"));
    EXPECT_FALSE(game.shows("Ngày này chưa có mục tiêu"));
}

// The event's day is the age plus one. An age of 6 is day 7, the last one, and 7 would be day 8,
// so the event is over; -1 gives day 0, which opens day 1.
INSTANTIATE_TEST_SUITE_P(SevenDays, ARoleMadeDaysBack,
                         testing::Values(MadeDaysBack{-1, 1}, MadeDaysBack{0, 1}, MadeDaysBack{3, 4},
                                         MadeDaysBack{6, 7}, MadeDaysBack{7, 0}, MadeDaysBack{40, 0}));

}  // namespace
