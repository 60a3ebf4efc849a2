/*
 * Tests the player models against a local server that lives inside the fixture. A test edits the
 * session or queues a reply, calls a model, then lets the game run for 0.2 so that requests,
 * replies and pushed events are handled before it checks the result. Model accessors are called
 * afresh each time, yet they see the state left by earlier calls.
 */
#include <gmock/gmock.h>

#include "base/bitmap.h"
#include "base/globals.h"
#include "host/review_mode.h"
#include "localserver/activity_records.h"
#include "localserver/pay.h"
#include "player/day_change.h"
#include "player/models/gold_tree_model.h"
#include "player/models/market_models.h"
#include "player/models/pay_model.h"
#include "player/models/topic_model.h"
#include "player/vip_bag.h"
#include "protocol/activity.h"
#include "protocol/session.h"
#include "support/event_spy.h"
#include "support/player_test.h"

namespace {

using Models = PlayerTest;

TEST_F(Models, ThePayModelLearnsWhatIsLeftToBuy) {
    server.edit([](localserver::Session& s) { s.data<localserver::PayLedger>().bought = {{2, 1}, {21, 1}}; });
    PayModel().initData();
    EXPECT_EQ(PayModel().getBuyLimit(21), 0);

    int limitWhenDone = 0;
    // Reads the limit inside the callback, which shows that the pulled counts are stored before
    // the callback runs. If it never ran, the value would stay 0 and fail below.
    PayModel().pullServerData([&] { limitWhenDone = PayModel().getBuyLimit(21); });
    game.wait(0.2);
    EXPECT_EQ(limitWhenDone, 1);
    EXPECT_FALSE(PayModel().getBuyDouble(2));
    EXPECT_TRUE(PayModel().getBuyDouble(3));
}

TEST_F(Models, InReviewModeOtherProductsAreIgnored) {
    state<ReviewMode>().on = true;
    const int product = deposit_xml_data().begin()->first;
    PayModel().initData();
    // The reply carries a limit of 5 for product 21, but in review mode that entry is dropped and
    // the limit stays 0, while the 2 for the table's first product is kept.
    server.replyNext(USER_DEPOSIT_INFO, json(R"([[2, 2, 2, 2, 2, 2, 2], {"21": 5}])"));
    PayModel().pullServerData();
    game.wait(0.2);
    EXPECT_EQ(PayModel().getDoubleTime(product), 2);
    EXPECT_EQ(PayModel().getBuyLimit(21), 0);
}

TEST_F(Models, TheNextVipBagSkipsLevelOneAndThoseTaken) {
    qxdata::VipBag().init("");
    PayModel().setVipLevel(3);
    // Marking each returned level as done moves the next query on: 3, 2, then 0, with 1 passed
    // over. Level 0 is a real answer, so "none left" has to be -1.
    for (const int level : {3, 2, 0}) {
        EXPECT_EQ(PayModel().getMaxBagDone(), level);
        qxdata::VipBag().setBagDone(level);
    }
    EXPECT_EQ(PayModel().getMaxBagDone(), -1);
}

TEST_F(Models, ANewDayResetsPurchasesAndRedraws) {
    GoldTreeModel().setTimes(4);
    GoldTreeModel().setEnergyTimes(3);
    // The stored energy counter runs one ahead of this count: 3 is reported as 2. That is why the
    // reset below leaves it at 1 and not 0.
    EXPECT_EQ(qxdata::BuyResource().getBuyEnergyTimes(), 2);
    BlackMarketModel().setBlackMarketRefreshTimes(5);
    MarketModel().setZahuoRefreshTimes(6);
    MarketModel().setCrossRefreshTimes(7);
    const int day = g_open_sever_day();
    int events = 0;
    // Listening starts after the setters, so the count covers what the pushed day change raises.
    helper::EventSpy::hear<CrossDay>([&] { ++events; });
    helper::EventSpy::hear<BuyGoldOnce>([&] { ++events; });
    helper::EventSpy::hear<BuyEnegyOnce>([&] { ++events; });

    server.push<DayRefreshEvent>();
    game.wait(0.2);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(g_open_sever_day(), day + 1);
    EXPECT_EQ(std::pair(GoldTreeModel().getTimes(), GoldTreeModel().getEnergyTimes()), std::pair(0, 1));
    EXPECT_EQ(BlackMarketModel().getBlackMarketRefreshTimes(), 0);
    EXPECT_EQ(MarketModel().getZahuoRefreshTimes() + MarketModel().getCrossRefreshTimes(), 0);
}

TEST_F(Models, APurchaseRefreshesItsCampaignTaskOnce) {
    TopicModel().initData();
    // The second call must not add a second listener, or the purchase below would send
    // GET_ACTIVE_INFO twice.
    TopicModel().initData();
    const int goldTask = TopicModel()._findIdByType(TASK_GOLD_TYPE).value();
    // Changes the server's row alone, so the client shows nothing until the purchase makes it ask
    // again.
    server.edit([&](localserver::Session& s) { s.data<localserver::ActivityBook>().row(goldTask).complete = "10"; });
    EXPECT_FALSE(getTaskHasRed());

    GoldTreeModel().setTimes(1);
    game.wait(0.2);
    EXPECT_EQ(server.sent(GET_ACTIVE_INFO).size(), 1u);
    EXPECT_TRUE(getTaskHasRed());

    setTier(qxdata::Base().findActivityInfo(goldTask)->m_strActiveBitmap, 2);
    EXPECT_TRUE(getTopicHasRed());
    qxdata::Base().addSystemVisited("TopicActivity");
    EXPECT_FALSE(getTopicHasRed());
}

TEST_F(Models, TheCampaignListsOnlyWhatIsStrictlyInsideItsDates) {
    // Binds by reference, so the new start date lands in the table that initData reads.
    auto& [id, activity] = *editTables<ThemeTables>().theme_activity_task_xml.activity_config.begin();
    activity.desc.start_date = timestampToServerDateTime(getServerTime(), "%Y-%m-%d %H:%M:%S");
    TopicModel().initData();
    EXPECT_FALSE(TopicModel()._isIdInTask(id));
    // A start equal to the current time is still outside; one step later it is inside, once
    // initData has rebuilt the list.
    now += 1;
    TopicModel().initData();
    EXPECT_TRUE(TopicModel()._isIdInTask(id));
    EXPECT_TRUE(std::ranges::is_sorted(TopicModel().getTaskData(), std::greater(), &GoalTask::order));
    EXPECT_TRUE(TopicModel().getLevelProgressID());
    EXPECT_FALSE(TopicModel().getExchangeData().empty());
    EXPECT_EQ(TopicModel().getLevelData().daily.front()->id, 40001);
}

}  // namespace
