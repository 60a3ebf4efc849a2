/*
 * Checks how activity records, the tables' time windows and the age of the role and its server
 * decide what runs, how long it has left and when a red point shows. Each test starts with a role
 * and a server in their thirtieth day, then edits tables, feeds rows to Base or moves the clock,
 * and asks Base or the free functions for the result. Clock, tables and Base are shared by the
 * calls of a test, so an answer depends on the age and the rows that were set last before it.
 */
#include "base/error.h"
#include "base/game_constants.h"
#include "base/globals.h"
#include "base/server_time.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/events/goal_progress.h"
#include "player/events/open_activities.h"
#include "player/events/play_hub.h"
#include "player/pay_state.h"
#include "support/fresh_state.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/server_age.h"
#include "tables/pay.h"

namespace {

using qxdata::Base;
using testing::ElementsAre;

class PlayerActivities : public WithTables {
protected:
    PlayerActivities() { playOnDay(30); }

    // The role is as old as its server.
    void playOnDay(int day, int level = 50, std::int64_t paid = 0) {
        // Days count from 1: day 5 puts the role's creation four days back, and day 1 puts it at
        // this moment. The server's age is a separate global, so both are set here to keep windows
        // by role day and by server day in step.
        ProfileBlock profile;
        profile.m_iCreateRoleTime = getServerTime() - (day - 1) * SECONDS_PER_DAY;
        profile.m_iLevel = level;
        profile.m_iAddupRmb = paid;
        Base().init(profile);
        g_open_sever_day() = day;
    }

    static bool redAfter(const ActivityRow& row) {
        // The row has to be kept under its id, because the record found next is dereferenced
        // without a test.
        Base().setVecActivityByData(row);
        return Base().findActivityInfo(row.id)->m_bRed;
    }
};

TEST_F(PlayerActivities, AnEndedActivityIsDroppedAtOnceAndANewOneWaitsForTheNextList) {
    ActivityCatalogue& table = editTables<ActivityTables>().activity_normal_config_xml.activity_config;
    ActivityDesc& brief = table[1000].desc;
    brief.type = ACTIVITY_DICE_BOARD;
    brief.order = 500;
    brief.start_date = "2027-03-10 13:00:00";
    brief.end_date = "2027-03-10 14:00:00";
    Base().initActivityIds();
    now += SECONDS_PER_HOUR;
    // The window of 1000 has just begun, but the list was built an hour earlier, so the type still
    // gives the old id until initActivityIds runs again.
    EXPECT_EQ(getActivityOpenByType(ACTIVITY_DICE_BOARD), 68260101);

    Base().initActivityIds();
    EXPECT_EQ(getActivityOpenByType(ACTIVITY_DICE_BOARD), 1000);
    EXPECT_EQ(getActivityRestTime(1000), SECONDS_PER_HOUR);
    now += SECONDS_PER_HOUR;
    // The end is exclusive: at 14:00 sharp the activity is gone without a new list. Id 0 means
    // that none runs, and it has no time left.
    EXPECT_EQ(getActivityOpenByType(ACTIVITY_DICE_BOARD), 0);
    EXPECT_EQ(getActivityRestTime(0), 0);
}

TEST_F(PlayerActivities, WhatRunsFollowsTheRolesAndTheServersAge) {
    playOnDay(5);
    EXPECT_TRUE(getInsuranceOpen());
    EXPECT_FALSE(getInsuranceOpen(insurance_type_partner));
    EXPECT_TRUE(getActivityMessyTaskOpen(1));
    EXPECT_EQ(getActivityMultiTaskOpen(), 0);
    // The tests start at noon, so 60 hours are the 12 left of day 5 and two full days: the event
    // runs through day 7.
    EXPECT_EQ(getGoldEggActivityRestTime(getEggActivityOpen()), 60 * SECONDS_PER_HOUR);
    EXPECT_EQ(getFightPowerActivityRestTime().left, 60 * SECONDS_PER_HOUR);
    EXPECT_EQ(get_serial_pay_boxs().size(), 4U);
    // On day 5 there is no prize to name, and the call throws instead of returning an empty item.
    EXPECT_THROW(get_serial_pay_grand_prix_prop(), Error);

    playOnDay(19);
    EXPECT_FALSE(getActivityMessyTaskOpen(1));
    EXPECT_EQ(getActivityMultiTaskOpen(), 2);
    EXPECT_EQ(get_serial_pay_grand_prix_prop(), get_serial_pay_box_items(6).front());
    playOnDay(2);
    EXPECT_FALSE(getInsuranceOpen());
}

TEST_F(PlayerActivities, ARecordKeepsItsAddressPromptAndExtras) {
    constexpr int WELFARE_SHOP_ID = 12;  // which asks to be seen
    Base().setVecActivityByData({.id = WELFARE_SHOP_ID, .extras = ActivityExtras{{"left_times", 3}}});
    ActivityRecord& record = *Base().findActivityInfo(WELFARE_SHOP_ID);
    // The exchange reads the prompt of 1 and clears it through the reference. The row that follows
    // must neither raise it again nor move the record, or the reference would dangle.
    EXPECT_EQ(std::exchange(record.m_iPrompt, 0), 1);
    Base().setVecActivity({{.id = WELFARE_SHOP_ID, .taken = "1", .progress = 9}});
    // The bitmap of one character is padded to 64, so later positions can be read without a length
    // check.
    EXPECT_EQ(std::tuple(record.m_iPrompt, record.m_iTargetNum, record.m_strActiveBitmap.size()),
              std::tuple(0, 9, 64U));
    EXPECT_EQ(record.m_iLeftTime->at("left_times"), 3);
}

TEST_F(PlayerActivities, TheRedPointShowsWhileARewardWaits) {
    // Two rewards are complete and one of them is taken, so one still waits.
    EXPECT_TRUE(redAfter({.id = 3, .taken = "1", .complete = "11"}));
    EXPECT_FALSE(redAfter({.id = 3, .taken = "11", .complete = "11"}));

    Base().setAddUpLoginDay(2);
    EXPECT_TRUE(redAfter({.id = LOGIN_DAYS_ACTIVITY_ID, .taken = "01"}));
    EXPECT_FALSE(redAfter({.id = LOGIN_DAYS_ACTIVITY_ID, .taken = "11"}));

    EXPECT_TRUE(redAfter({.id = MEAL_ACTIVITY_ID}));
    EXPECT_FALSE(redAfter({.id = MEAL_ACTIVITY_ID, .taken = "1"}));
    // A meal that was not taken stops counting once its hours are over.
    now += 3 * SECONDS_PER_HOUR;
    EXPECT_FALSE(redAfter({.id = MEAL_ACTIVITY_ID}));

    EXPECT_FALSE(redAfter({.id = FORTUNE_CAT_ACTIVITY_ID}));
    // Having times left is not enough for the red point: 6 left shows none, while 8 left does.
    for (const auto& [left, red] : {std::pair{8, true}, {6, false}, {0, false}}) {
        EXPECT_EQ(redAfter({.id = FORTUNE_CAT_ACTIVITY_ID, .extras = ActivityExtras{{"left_times", left}}}), red)
            << left;
    }
}

TEST_F(PlayerActivities, TheThemedRechargeIsRedOnlyForGiftsThatThePlayerMaySee) {
    now += 14 * SECONDS_PER_DAY;
    ASSERT_EQ(checkTopicActivity().type, TopicType::ThemedRecharge);
    const ReuseActivityRow idle, waiting{.state = ClaimState::Waiting};
    const auto redWith = [](const ThemeChargeTasks& tasks) {
        Base().setReuseActivityData(tasks);
        return Base().getResuseActivityRed();
    };
    // Only the place of the waiting gift differs between these two calls. The second must also
    // replace what the first stored, or its red point would remain.
    EXPECT_TRUE(redWith({{idle}, {waiting}, {}}));
    EXPECT_FALSE(redWith({{idle}, {}, {waiting}}));
    playOnDay(30, 19);
    // The gift waits in the first list, which a player of level 19 may not see yet.
    EXPECT_FALSE(redWith({{waiting}, {}, {}}));
}

TEST_F(PlayerActivities, AGoalNeedsItsActivitysRecord) {
    const GoalTask& login = *sevenDayTask(SEVEN_DAY_LOGIN_LIST_ID, 3);
    EXPECT_FALSE(getTargetAndTotal(login));
    Base().setVecActivityByData({.id = login.id, .progress = 12});
    // The total of a login goal is not the record's progress of 12; the record only has to exist.
    // The next goal, of type 32, does take the 12, and its target is add_up_rmb, not times.
    EXPECT_EQ(getTargetAndTotal(login), (GoalProgress{3, 30}));
    EXPECT_EQ(getTargetAndTotal({.id = login.id, .type = 32, .add_up_rmb = 60, .times = 5}), (GoalProgress{60, 12}));
    EXPECT_FALSE(getTargetAndTotal({.id = login.id, .type = 99}));
}

TEST_F(PlayerActivities, RunningCardsWidenTheBankAndTheLanternPicks) {
    // A silver card opened one second less than 120 days ago is in its last second.
    Base().setSilverMonthCardOpenTime(getServerTime() - 120 * SECONDS_PER_DAY + 1);
    EXPECT_EQ(std::pair(getBankLimit(), getMulticolorLanternInfo().lanternCount), std::pair(40, 4));
    Base().setGoldMonthCardOpenTime(getServerTime());
    EXPECT_EQ(std::pair(getBankLimit(), getMulticolorLanternInfo().lanternCount), std::pair(60, 6));
    EXPECT_EQ(getMonthlyCardLevel(), monthly_card_gold);
    ++now;
    // The silver card has lapsed and the gold one runs on: 60 less the silver card's 10 leaves 50.
    EXPECT_EQ(getBankLimit(), 50);
}

TEST_F(PlayerActivities, AFirstPayPosterEndsWithTheFirstPayment) {
    const ActivityWindow firstWeek{.start_day = 1, .end_day = 7, .time_type = TIME_TYPE_ROLE_DAY};
    editTables<SmallFeatureTables>().poster_xml.poster.data = {
        {"first_pay", firstWeek, 1}, {"never", {}, 0}, {"eggs", firstWeek, 0}};
    // Day 7 is the last of the window and still belongs to it.
    playOnDay(7);
    Base().initPoster();
    EXPECT_THAT(Base().getPosterInfo().pics, ElementsAre("first_pay", "eggs"));
    playOnDay(7, 50, 60);
    Base().initPoster();
    EXPECT_THAT(Base().getPosterInfo().pics, ElementsAre("eggs"));
}

TEST_F(PlayerActivities, OneAllServerGiftDisplacesEveryFiller) {
    PayPack filler, allServer;
    filler.window.time_type = TIME_TYPE_FILLER;
    allServer.window = {.server_day = 0, .start_date = "2027-01-01 00:00:00"};
    std::map<int, const PayPack*> gifts{{1, &filler}, {2, &filler}};
    // With no all-server gift in the map the fillers stay, so the player is not left without an
    // offer. The map only borrows the packs, which must outlive it.
    removeFillingLimitGift(gifts);
    EXPECT_EQ(gifts.size(), 2U);
    gifts[3] = &allServer;
    removeFillingLimitGift(gifts);
    EXPECT_THAT(gifts, ElementsAre(testing::Key(3)));
}

}  // namespace
