#include "protocol/activity.h"
#include <fmt/format.h>
#include <set>
#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/server_time.h"
#include "driver/account_check.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "features/activity/activity_layer.h"
#include "features/activity/entry_list.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/models/pay_model.h"
#include "player/pay_state.h"
#include "protocol/jump_ids.h"
#include "routes/activity.h"
#include "rules/schedules.h"
#include "support/game_test.h"
#include "tables/activity/catalogue.h"
#include "widgets/purchases.h"

namespace {

constexpr int TOTAL_PAY_ID = 3, DAILY_PAY_ID = 17;

class Activity : public GameTest {
protected:
    using GameTest::GameTest;

    ActivityLayer& hub() const { return *ActivityLayer::find(); }
    std::vector<std::string> entryNames() const {
        std::vector<std::string> names;
        for (const EntryId& id : hub().entries()) names.push_back(entryText(id));
        return names;
    }
    std::string pictureOf(std::string_view node) const { return game.find<Widget>(node)->shownPictures().at(0); }
    // The entry's button lies wholly within the shown part of the list.
    bool isInListView(std::string_view entry) const {
        return game.find<ListView>("ListView_1")->worldBox().contains(game.find<Button>(entry)->worldBox());
    }
};

TEST_F(Activity, TheCityButtonOpensTheHubAtItsFirstEntryAndEveryEntryShowsItsPanel) {
    game.login();
    game.tap("btn_activity");
    game.wait(0.5);
    game.look("activity/hub");
    ASSERT_FALSE(hub().entries().empty());
    EXPECT_THAT(entryNames(), testing::Contains("Recommend")) << "the veteran's team level is offered the pack";
    for (const std::string& name : entryNames()) {
        game.scrollTo(name);
        game.tap(name);
        game.wait(0.5);
        EXPECT_TRUE(game.find<Button>(name)->isHighlighted()) << name;
        game.look("activity/entry_" + name);
    }
    game.back();
    EXPECT_EQ(ActivityLayer::find(), nullptr);
    EXPECT_TRUE(game.sees("btn_activity"));
}

class VeteransActivities : public Activity {
protected:
    VeteransActivities() : Activity("veteran") {}

    // The entries that carry a mark of that name.
    std::set<std::string> marked(const char* mark) const {
        std::set<std::string> names;
        for (const EntryId& id : hub().entries()) {
            const Node* shown = game.find<Button>(entryText(id))->getChildByName(mark);
            if (shown && shown->isShown()) names.insert(entryText(id));
        }
        return names;
    }
};

// The sample veteran has taken what his activities gave, the meal being served among it, but for what today's login
// brought (the day's login gifts) and the carnival ring he has just reached; the other points are those that their
// rules show until the page is opened in a login.
TEST_F(VeteransActivities, KeepOnlyTodaysLoginGiftsAndTheNewRingToClaim) {
    game.login();
    game.tap("btn_activity");
    game.wait(0.5);
    const std::set<std::string> toClaim{"2", "15", "Revelry"}, untilOpened{"12", "BuyBack", "MultiTask", "Recommend"};
    std::set<std::string> expected = toClaim;
    expected.insert(untilOpened.begin(), untilOpened.end());
    EXPECT_EQ(marked("circle"), expected);
    EXPECT_EQ(marked("new"), std::set<std::string>{"SinglePay"});
}

// A claim's answer redraws the list's badges: taking the veteran's last login gift of the day clears its entry's point
// while its page stays open, with no other entry chosen in between.
TEST_F(VeteransActivities, TakingTheLastLoginGiftClearsItsPointAtOnce) {
    constexpr int LOGIN_DAYS_ID = 2;
    const std::string entry = std::to_string(LOGIN_DAYS_ID);
    game.login();
    routes::activity::openActivity(LOGIN_DAYS_ID);
    game.wait(0.5);
    ASSERT_TRUE(game.sees(entry + ".circle"));
    game.scrollTo("row5.button");
    game.tap("row5.button");
    game.wait(0.5);
    ASSERT_TRUE(game.shows("Nhận được"));
    EXPECT_FALSE(qxdata::Base().hasRewardWaiting(LOGIN_DAYS_ID));
    EXPECT_FALSE(game.sees(entry + ".circle"));
    EXPECT_TRUE(game.find<Button>(entry)->isHighlighted());
}
// The veteran has topped up 120 during activity 3 and taken its first tier.
TEST_F(Activity, AClaimTakesAReachedTierAndATierNotReachedSendsNothing) {
    game.login();
    routes::activity::openActivity(TOTAL_PAY_ID);
    game.wait(0.5);
    game.look("activity/cumulative_top_up");
    // A jump to an entry far down the list scrolls it into view.
    EXPECT_TRUE(isInListView(std::to_string(TOTAL_PAY_ID)));
    EXPECT_EQ(game.textOf("reward1.title"), "Nạp tích lũy 30 ₫ (120/30)");
    EXPECT_EQ(pictureOf("reward1.Button_1"), "ui_main/common_btn/got-l.png");
    game.tap("reward3.Button_1");
    EXPECT_TRUE(game.shows("Chưa đạt điều kiện nhận thưởng"));
    EXPECT_TRUE(server.sent<ReceiveActiveBonus>().empty());

    const std::int64_t gold = server.count(ITEM_GOLD);
    game.tap("reward2.Button_1");
    game.wait(0.5);
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().at(0).order, 2);
    EXPECT_TRUE(game.shows("Nhận được"));
    EXPECT_GT(server.count(ITEM_GOLD), gold);
    EXPECT_EQ(pictureOf("reward2.Button_1"), "ui_main/common_btn/got-l.png");
    EXPECT_EQ(game.textOf("reward2.title"), "Nạp tích lũy 100 ₫ (120/100)");
    EXPECT_FALSE(qxdata::Base().findActivityInfo(TOTAL_PAY_ID)->m_bRed);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Activity, APaymentCountsTowardsBothTopUpActivities) {
    game.login();
    const PayPack& pack = deposit_xml_data().at(2);
    checkSdkBuy(pack.m_Index);
    game.wait(0.5);
    game.tap("Button_3");
    game.wait(0.5);
    routes::activity::openActivity(DAILY_PAY_ID);
    game.wait(0.5);
    game.look("activity/daily_top_up");
    const std::string total = std::to_string(30 + pack.price);
    EXPECT_EQ(game.textOf("reward3.title"), "Hôm nay nạp 150 ₫ (" + total + "/150)");
    game.tap("reward3.Button_1");
    game.wait(0.5);
    EXPECT_EQ(pictureOf("reward3.Button_1"), "ui_main/common_btn/got-l.png");
    game.scrollTo("3");
    game.tap("3");
    game.wait(0.5);
    EXPECT_EQ(game.textOf("reward1.title"), "Nạp tích lũy 30 ₫ (" + std::to_string(120 + pack.price) + "/30)");
}

// The first top-up's page stands low in the list until the first top-up; then the pack that follows it, which the
// veteran's level reaches, takes its place higher up, with its own pictures.
TEST_F(Activity, TheFirstTopUpPageGivesWayToThePackThatFollowsIt) {
    game.login();
    ASSERT_EQ(getFirstPayState(), FirstPayState::NeverPaid);
    const auto placeOf = [&](const EntryId& id) {
        return std::ranges::find(hub().entries(), id) - hub().entries().begin();
    };
    routes::activity::openActivityPage("Firstpay");
    game.wait(0.5);
    EXPECT_EQ(pictureOf("Firstpay.name"), "images/ActivityIcon/activity_shouchongshuangbei.png");
    EXPECT_GT(placeOf("Firstpay"), placeOf(10)) << "below every activity of a higher order";

    checkSdkBuy(deposit_xml_data().at(2).m_Index);
    game.wait(0.5);
    game.tap("Button_3");
    game.wait(0.5);
    routes::activity::openActivityPage("Firstpay");
    game.wait(0.5);
    EXPECT_EQ(pictureOf("Firstpay.name"), "images/ActivityIcon/activity_shenbingbaozang.png");
    EXPECT_EQ(pictureOf("Node_Activities.Image_1"), "ui_main/Activity/activityFirstpay/activity_shenbingbaozang.png");
    constexpr int ORDER_46 = 19, ORDER_42 = 20;
    EXPECT_GT(placeOf("Firstpay"), placeOf(ORDER_46));
    EXPECT_LT(placeOf("Firstpay"), placeOf(ORDER_42));
    game.look("activity/first_pay_pack");
}

// The feast's meals are served from 12:00 to 14:00, 18:00 to 20:00 and 21:00 to midnight.
TEST_F(Activity, TheFeastServesEachMealOnceWithinItsHours) {
    game.login();
    const Timestamp midnight = startOfServerDay(getServerTime());
    const auto sleepUntil = [&](std::int64_t seconds) {
        ASSERT_LE(getServerTime(), midnight + seconds);
        game.sleep(static_cast<double>(midnight + seconds - getServerTime()));
        game.wait(30);
    };
    sleepUntil(17 * SECONDS_PER_HOUR);
    routes::activity::openActivity(MEAL_ACTIVITY_ID);
    game.wait(0.5);
    EXPECT_EQ(pictureOf("Button_1"), "ui_main/common_btn/getgray-l.png");

    sleepUntil(19 * SECONDS_PER_HOUR);
    game.look("activity/feast");
    EXPECT_EQ(pictureOf("Button_1"), "ui_main/common_btn/get-l.png");
    const std::int64_t energy = server.count(ITEM_ENERGY);
    game.tap("Button_1");
    game.wait(0.5);
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().at(0).order, 0);
    const std::int64_t gained = server.count(ITEM_ENERGY) - energy;
    EXPECT_GT(gained, 60) << "the veteran's heroes with a talent for feasts eat more";
    EXPECT_TRUE(game.shows(fmt::format("Dùng tiệc, nhận {} thể lực", gained))) << "the tip tells what was served";
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
    EXPECT_TRUE(game.sees("Image_4"));
    EXPECT_FALSE(game.sees("Button_1"));

    sleepUntil(20 * SECONDS_PER_HOUR + 31);
    EXPECT_EQ(pictureOf("Button_1"), "ui_main/common_btn/getgray-l.png");
}

// The meal's answer says what was eaten; what it says of the complete meals is not the feast's to keep.
TEST_F(Activity, AMealsAnswerChangesOnlyWhatWasEaten) {
    game.login();
    const Timestamp midnight = startOfServerDay(getServerTime());
    game.sleep(static_cast<double>(midnight + 13 * SECONDS_PER_HOUR - getServerTime()));
    game.wait(1);
    routes::activity::openActivity(MEAL_ACTIVITY_ID);
    game.wait(0.5);
    const std::string complete = qxdata::Base().findActivityInfo(MEAL_ACTIVITY_ID)->m_strCompleteBitmap;
    server.replyNext<ReceiveActiveBonus>(
        {.activityId = MEAL_ACTIVITY_ID, .lastAwardTime = getServerTime(), .taken = "1", .complete = "111"});
    game.tap("Button_1");
    const auto record = qxdata::Base().findActivityInfo(MEAL_ACTIVITY_ID);
    EXPECT_EQ(record->m_strActiveBitmap, std::string(63, '0') + "1");
    EXPECT_EQ(record->m_strCompleteBitmap, complete);
    EXPECT_FALSE(record->m_bRed) << "no meal waits until the evening";
    EXPECT_TRUE(game.sees("Image_4"));
    game.look("activity/feast_taken");
}

// A jump may ask for an entry that has no panel: the area stays empty and the badges go on.
TEST_F(Activity, AnEntryWithoutAPanelLeavesTheAreaEmpty) {
    game.login();
    constexpr int MARKER_ONLY = 7;  // a limited-gift marker, of a type that no panel shows
    routes::activity::openActivity(MARKER_ONLY);
    game.wait(0.5);
    EXPECT_TRUE(hub().getChildByName("center")->getChildByName("Node_Activities")->getChildren().empty());
    EXPECT_TRUE(game.sees(std::to_string(TOTAL_PAY_ID) + ".circle"));
    routes::activity::updateRedPoint();
    game.scrollTo(std::to_string(TOTAL_PAY_ID));
    game.tap(std::to_string(TOTAL_PAY_ID));
    EXPECT_TRUE(game.sees("reward1"));
}

// The first reply of a command answers every request that waits for it: a panel that gets another's row asks again.
TEST_F(Activity, APanelThatGetsAnotherActivitysRowAsksForItsOwn) {
    game.login();
    server.holdReplies(GET_ACTIVE_INFO);
    routes::activity::openActivity(DAILY_PAY_ID);
    hub()._clickActivity(TOTAL_PAY_ID);
    server.release();
    game.wait(1);
    const auto asked = server.sent<GetActiveInfo>();
    ASSERT_GE(asked.size(), 3U);
    EXPECT_EQ(asked.back().activityId, TOTAL_PAY_ID);
    EXPECT_EQ(game.textOf("reward1.title"), "Nạp tích lũy 30 ₫ (120/30)");
}

// A top-up list shows the row that it asks for and keeps none of it: the player's record stays as it was.
TEST_F(Activity, ATopUpListShowsItsRowWithoutKeepingIt) {
    game.login();
    routes::activity::openActivity(DAILY_PAY_ID);
    game.wait(0.5);
    qxdata::Base().setVecActivityByData({.id = TOTAL_PAY_ID, .taken = "0", .complete = "0", .progress = 7});
    hub()._clickActivity(TOTAL_PAY_ID);
    game.wait(0.5);
    EXPECT_EQ(game.textOf("reward1.title"), "Nạp tích lũy 30 ₫ (120/30)");
    EXPECT_EQ(qxdata::Base().findActivityInfo(TOTAL_PAY_ID)->m_iTargetNum, 7);
}

// The spending list keeps the row that it asks for when it opens, but leaves the hub's badges to their next redraw.
TEST_F(Activity, TheSpendingListsOpeningRowLeavesTheHubsBadges) {
    constexpr int SPENDING_ID = 18;
    game.login();
    routes::activity::openActivity(DAILY_PAY_ID);
    game.wait(0.5);
    qxdata::Base().setVecActivityByData({.id = SPENDING_ID, .taken = "0", .complete = "0", .progress = 0});
    routes::activity::updateRedPoint();
    game.scrollTo(std::to_string(SPENDING_ID));
    ASSERT_FALSE(game.sees(std::to_string(SPENDING_ID) + ".circle"));
    hub()._clickActivity(SPENDING_ID);
    game.wait(0.5);
    ASSERT_TRUE(qxdata::Base().hasRewardWaiting(SPENDING_ID)) << "the server's row has a tier to claim";
    EXPECT_FALSE(game.sees(std::to_string(SPENDING_ID) + ".circle"));
    routes::activity::updateRedPoint();
    EXPECT_TRUE(game.sees(std::to_string(SPENDING_ID) + ".circle"));
}

// A panel left for another entry while its row is on the way lets the row go.
TEST_F(Activity, APanelLeftBeforeItsRowArrivesDropsIt) {
    game.login();
    server.holdReplies(GET_ACTIVE_INFO);
    routes::activity::openActivity(TOTAL_PAY_ID);
    hub()._clickActivity(DAILY_PAY_ID);
    server.release();
    game.wait(1);
    EXPECT_EQ(server.sent<GetActiveInfo>().back().activityId, DAILY_PAY_ID);
    EXPECT_TRUE(game.sees("reward1.title"));
}

TEST_F(Activity, AClaimForAnActivityWithoutARecordStartsOne) {
    game.login();
    constexpr int UNHELD = 12345;
    ASSERT_FALSE(qxdata::Base().findActivityInfo(UNHELD));
    qxdata::Base().setActivityClaim({UNHELD, 1'800'000'000, "1", "11", {}});
    const auto record = qxdata::Base().findActivityInfo(UNHELD);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_strActiveBitmap, std::string(63, '0') + "1");
    EXPECT_EQ(record->m_iLastReceiveAwardTime, 1'800'000'000);
    EXPECT_TRUE(record->m_bRed);
}

// The welfare shop asks to be seen: its entry is red until it is chosen, and a purchase does not bring that back.
TEST_F(Activity, AnActivityThatAsksToBeSeenIsRedUntilItIsChosen) {
    constexpr int SHOP_ID = 12;
    ASSERT_EQ(activity_xml_common_data(SHOP_ID).prompt, 1);
    game.login();
    routes::activity::openActivity(TOTAL_PAY_ID);
    game.wait(0.5);
    const std::string entry = std::to_string(SHOP_ID);
    EXPECT_TRUE(game.sees(entry + ".circle"));
    game.scrollTo(entry);
    game.tap(entry);
    EXPECT_FALSE(game.sees(entry + ".circle"));
    game.tap("line1.btn");
    EXPECT_TRUE(game.shows("Nhận được"));
    EXPECT_FALSE(game.sees(entry + ".circle"));
}

// The growth fund is red while it can be bought or a level that it pays for waits, and not once all that is taken: the
// stocked player can buy it, the veteran has bought it and taken every level he reached.
class GrowthFund : public Activity, public testing::WithParamInterface<const char*> {
protected:
    GrowthFund() : Activity(GetParam()) {}
};

TEST_P(GrowthFund, IsRedOnlyWhileItHoldsSomethingToDo) {
    game.login();
    routes::activity::openActivity(TOTAL_PAY_ID);
    game.wait(0.5);
    const ActivityRecord& fund = *qxdata::Base().findActivityInfo(GROWTH_FUND_ACTIVITY_ID);
    const bool somethingToDo = fund.m_iTargetNum == 0 || fund.m_bRed;
    EXPECT_EQ(somethingToDo, GetParam() == std::string_view("stocked"));
    EXPECT_EQ(game.sees(std::to_string(GROWTH_FUND_ACTIVITY_ID) + ".circle"), somethingToDo);
}

INSTANTIATE_TEST_SUITE_P(Accounts, GrowthFund, testing::Values("stocked", "veteran"));

TEST_F(Activity, APageComesAfterEveryEntryOfAHigherOrderAndBeforeThoseOfItsOwn) {
    game.login();
    std::vector<EntryId> entries{11, 19, 10};  // orders 99, 46 and 40
    insertByOrder(entries, std::string("PromotionVip"), 12);
    insertByOrder(entries, std::string("SerialPay"), 76);
    insertByOrder(entries, std::string("Revelry"), 79);
    insertByOrder(entries, std::string("Recommend"), 46);
    EXPECT_THAT(entries, testing::ElementsAre(EntryId{11}, EntryId{"Revelry"}, EntryId{"SerialPay"},
                                              EntryId{"Recommend"}, EntryId{19}, EntryId{10}, EntryId{"PromotionVip"}));
}

TEST(ActivityTiers, TakenWinsOverCompleteAndShortBitmapsCountFromTheRight) {
    const std::vector<TierState> states = readTierStates("101", "1110");
    EXPECT_EQ(stateOfTier(states, 1), TierState::Taken);
    EXPECT_EQ(stateOfTier(states, 2), TierState::Claimable);
    EXPECT_EQ(stateOfTier(states, 3), TierState::Taken);
    EXPECT_EQ(stateOfTier(states, 4), TierState::Claimable);
    EXPECT_EQ(stateOfTier(states, 5), TierState::NotReached);
    EXPECT_EQ(stateOfTier(states, 65), TierState::NotReached);
}

// In a wide window the list keeps its width; a panel of rows takes the rest, and a picture stands in its middle.
TEST_F(Activity, AWideWindowWidensThePanelsOfRowsAndCentresThePictures) {
    game.login();
    game.resize({2400, 1080});
    routes::activity::openActivity(TOTAL_PAY_ID);
    game.wait(0.5);
    const auto area = [&] { return game.find<Node>("Node_Activities")->worldBox(); };
    constexpr double DESIGN_WIDTH = 732;  // of the panel area, in a window of the design's proportions
    EXPECT_GT(area().width, DESIGN_WIDTH * 1.5) << "the panel area takes the extra width";
    EXPECT_GT(game.find<Node>("reward1")->worldBox().width, area().width * 0.95);
    EXPECT_NEAR(game.find<Node>("reward1.Button_1")->worldBox().right(), area().right(), area().width * 0.05);
    game.resize({960, 640});
    EXPECT_TRUE(area().contains(game.find<Node>("reward1")->worldBox())) << "the rows narrow with the window";
    game.resize({2400, 1080});

    routes::activity::openActivityPage("Firstpay");
    game.wait(0.5);
    const auto offCentre = [&] {
        return std::abs(game.find<Node>("Node_Activities.Image_1")->worldBox().center().x - area().center().x);
    };
    EXPECT_LT(offCentre(), 1);
    game.resize({1280, 720});
    EXPECT_LT(offCentre(), 1) << "it follows the window";
    game.resize({960, 640});
}

// The card jump asks the hub for a page that it never lists: the cards show, and back leads to the city.
TEST_F(Activity, TheCardJumpShowsTheCardsInTheHub) {
    game.login();
    game.jump(JUMP_TYPE_VIPCARD);
    game.wait(0.5);
    ASSERT_NE(hub().getActivityInstance("ActivityVIPCard"), nullptr);
    game.look("activity/vip_cards");
    EXPECT_TRUE(game.sees("m_BtnActive"));
    hub().BuySuccess();
    EXPECT_TRUE(game.sees("m_BtnActive"));
    game.back();
    EXPECT_EQ(ActivityLayer::find(), nullptr);
    EXPECT_TRUE(game.sees("btn_activity"));
}

TEST_F(Activity, TheVipPageAimsAtTheNextLevelWorthReaching) {
    game.login();
    const int vip = qxdata::Base().getVipLevel();
    routes::activity::openActivityPage("PromotionVip");
    game.wait(0.5);
    game.look("activity/promotion_vip");
    const int target = vip == 0 ? 1 : vip < 4 ? 4 : vip < 8 ? vip + 1 : vip < 10 ? 10 : std::min(vip + 1, 12);
    EXPECT_EQ(pictureOf("Node_Activities.Image_1"),
              fmt::format("ui_main/Activity/ActivityPromotionVip/vip{}.png", target));
    game.tap("btn_ok");
    game.wait(0.5);
    EXPECT_EQ(ActivityLayer::find(), nullptr);
}

// The weekday page is new once a day; the recommendation is red until it is seen in the login.
TEST_F(Activity, OpeningTheWeekdayAndRecommendedPagesTakesTheirMarksOff) {
    game.login();
    routes::activity::openActivityPage("DailyBuff");
    game.wait(0.5);
    game.look("activity/daily_buff");
    const int weekday = timestampToServerDateTime(getServerTime()).wday - 1;
    EXPECT_EQ(pictureOf("Node_Activities.bg"), fmt::format("ui_main/Activity/ActivityDailyBuff/day{}.png", weekday));
    EXPECT_FALSE(checkDailyBuffNew());
    routes::activity::openActivityPage("Recommend");
    game.wait(0.5);
    game.look("activity/recommend");
    EXPECT_TRUE(qxdata::Base().checkSystemVisited("ActivityRecommend"));
    routes::activity::openActivityPage("Firstpay");
    game.wait(0.5);
    game.look("activity/first_pay");
    game.tap("btn_ok");
    game.wait(0.5);
    EXPECT_EQ(ActivityLayer::find(), nullptr);
}

}  // namespace
