/*
 * Drives the purchase dialog against the local server and checks that the price shown, the
 * diamonds charged, the day's counts and the refusals agree. The fixture logs in for each test;
 * open() raises an offer and lets it settle, and buy() goes on from there to confirm it and
 * measure the cost in the server's diamonds. Rare states come from editing the server's session or
 * the client's own records before an offer opens. A dialog left open blocks the next offer, so the
 * tests close one before they raise another.
 */
#include "localserver/buy_resource.h"

#include "base/game_constants.h"
#include "driver/account_check.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/models/gold_tree_model.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "protocol/buy_resource.h"
#include "routes/buy_resource.h"
#include "rules/schedules.h"
#include "support/game_test.h"
#include "tables/pay.h"
#include "ui/ui_manager.h"

namespace {

using routes::buy_resource::createBuyResource;
using testing::IsEmpty;

class BuyResource : public GameTest {
protected:
    BuyResource() { game.login(); }

    // A failed ASSERT returns from open() alone: the caller runs on, just without the half second
    // in which the dialog appears.
    void open(BuyResourceId resource) {
        ASSERT_EQ(createBuyResource(resource), PurchaseOffer::Opened);
        game.wait(0.5);
    }

    // Confirms the offer, and expects the shown price to be the one paid.
    std::int64_t buy(BuyResourceId resource) {
        // Taken from the server and before the offer opens, so the difference below is what was
        // really charged, whatever the client shows.
        const std::int64_t before = server.count(ITEM_DIAMOND);
        open(resource);
        game.look("buy_" + std::to_string(resource));
        // Read before the tap, because a successful purchase closes the dialog and the price goes
        // with it.
        const std::string price = game.textOf("price.amount");
        game.tap("Button_4");
        EXPECT_FALSE(game.sees("Button_4")) << resource;
        const std::int64_t paid = before - server.count(ITEM_DIAMOND);
        EXPECT_EQ(std::to_string(paid), price) << resource;
        return paid;
    }

    void setGoldBought(int times) {
        // The day's count lives on both sides. Setting the session and the client's model together
        // keeps them in step without a new login.
        server.edit(
            [=](localserver::Session& s) { s.data<localserver::DailyPurchases>().made.m_iBuyGoldTimes = times; });
        GoldTreeModel().setTimes(times);
    }
};

TEST_F(BuyResource, EnergyGetsDearerUntilTheDayChanges) {
    const std::int64_t energy = getPropNumber(ITEM_ENERGY, 0);
    const std::int64_t first = buy(BUY_RESOURCE_ENERGY);
    EXPECT_GT(buy(BUY_RESOURCE_ENERGY), first);
    // 240 is the gain of both purchases above together.
    EXPECT_EQ(getPropNumber(ITEM_ENERGY, 0), energy + 240);
    passTime(24 * 3600);
    EXPECT_LE(buy(BUY_RESOURCE_ENERGY), first);
}

TEST_F(BuyResource, TheWeekdayOfTheEnergyBuffMarksTheOffer) {
    // Walks at most seven days on, a full week, and stops at the first with the buff. The ASSERT
    // after it catches a week without one.
    for (int day = 0; day < 7 && checkDailyBuff(daily_buff_buy_energy) == 0; ++day) game.sleep(24 * 3600);
    ASSERT_NE(checkDailyBuff(daily_buff_buy_energy), 0);
    open(BUY_RESOURCE_ENERGY);
    EXPECT_TRUE(game.sees("dailybuff"));
    game.look("buy_buffed");
}

TEST_F(BuyResource, RefusalsTurnTheDialogToItsOtherForms) {
    // Pays away all the diamonds held, so that confirming the offer turns the dialog to its top-up
    // form.
    server.edit([](localserver::Session& s) { s.pay({ITEM_DIAMOND, 0, s.count(ITEM_DIAMOND)}); });
    open(BUY_RESOURCE_ENERGY);
    // A second offer, even of another kind, is turned away while the first dialog stands.
    EXPECT_EQ(createBuyResource(BUY_RESOURCE_GOLD), PurchaseOffer::AlreadyOpen);
    game.tap("Button_4");
    game.look("buy_top_up");
    EXPECT_TRUE(game.sees("Panel_7.Button_5"));
    // Closes the top-up form; otherwise the next open() would get AlreadyOpen.
    game.tap("Panel_7.Button_5_0");

    // A count far above the day's limit makes the server refuse for the count, which shows a
    // different panel from the lack of diamonds.
    server.edit([](localserver::Session& s) { s.data<localserver::DailyPurchases>().made.m_iBuyEnergyTimes = 99; });
    open(BUY_RESOURCE_ENERGY);
    game.tap("Button_4");
    game.look("buy_limit");
    EXPECT_TRUE(game.sees("Panel_6.Button_5"));
    game.tap("Panel_6.Button_5_0");
    // The client's count is 1 here, not the 99 written into the session.
    EXPECT_EQ(GoldTreeModel().getEnergyTimes(), 1);
}

TEST_F(BuyResource, EveryCountedKindChargesWhatItShowsAndCounts) {
    g_stageData().level = 10001;
    for (const BuyResourceId resource :
         {BUY_RESOURCE_SKILL_POINT, BUY_RESOURCE_ELITE_LEVEL_TIMES, BUY_RESOURCE_UNLIMIT_LEVEL_TIMES,
          BUY_RESOURCE_PVP_FIGHT_TIMES, BUY_RESOURCE_WUSHEN_UPGRADE_TIMES, BUY_RESOURCE_VITALITY,
          BUY_RESOURCE_PASS_KILL_TIMES, BUY_ACTION_POINT, BUY_SCORELEVEL_FIGHT_TIMES}) {
        buy(resource);
        // Opened again just to read the count, which must be 1 after the one purchase, and closed
        // so that the next kind can open.
        open(resource);
        EXPECT_EQ(game.textOf("Text_12"), "1") << resource;
        game.tap("Panel_5.Button_3");
    }
    for (const int type : {ITEM_SKILL_POINT, ITEM_VITALITY}) EXPECT_EQ(getPropNumber(type, 0), server.count(type));
}

// Each kind is bought through its dialog until the server refuses the day's next one: as many as the VIP level allows.
TEST_F(BuyResource, EachKindIsBoughtUntilTheDaysCountRefuses) {
    g_stageData().level = 10001;
    // The limits come from the table row of the player's present VIP level, so the test holds for
    // whatever level the account has.
    const VipLevel& vip = *vip_config_xml_data_level(qxdata::Base().getVipLevel());
    const std::pair<BuyResourceId, int> kinds[]{
        {BUY_RESOURCE_ENERGY, vip.buy_energy_times},
        {BUY_RESOURCE_VITALITY, vip.buy_vitality_times},
        {BUY_RESOURCE_SKILL_POINT, vip.buy_skill_points_times},
        {BUY_RESOURCE_ELITE_LEVEL_TIMES, vip.refresh_elite_refresh_times},  // of the elite stage
        {BUY_RESOURCE_UNLIMIT_LEVEL_TIMES, vip.refresh_unlimit_times},
        {BUY_RESOURCE_PVP_FIGHT_TIMES, vip.refresh_pvp_times},
        {BUY_RESOURCE_WUSHEN_UPGRADE_TIMES, vip.refresh_wushen_times},
        {BUY_RESOURCE_PASS_KILL_TIMES, vip.refresh_corss_fight_times},
        {BUY_ACTION_POINT, vip.buy_action_coin_count},
    };
    for (const auto& [resource, limit] : kinds) {
        SCOPED_TRACE(resource);
        ASSERT_GT(limit, 0);
        int bought = 0;
        // Allows one try more than the limit. With a limit of 3, the offers showing 0, 1 and 2
        // succeed and the fourth, showing 3, breaks out with bought at 3. Were nothing refused,
        // bought would end at 4 and fail the check below.
        for (; bought <= limit; ++bought) {
            open(resource);
            if (!game.sees("Button_4")) break;  // past the end of its price list
            EXPECT_EQ(game.textOf("Text_12"), std::to_string(bought));
            game.tap("Button_4");
            if (game.sees("Panel_6")) break;
        }
        EXPECT_EQ(bought, limit);
        if (resource == BUY_RESOURCE_ENERGY) game.look("buy_refused");
        // The loop can end on the refusal panel or on an offer without its confirm button, so
        // whichever is up gets closed before the next kind.
        if (game.sees("Panel_6.Button_5_0")) game.tap("Panel_6.Button_5_0");
        if (game.sees("Panel_5.Button_3")) game.tap("Panel_5.Button_3");
        EXPECT_FALSE(isLayerExist(CURRENCY_COMMON_LAYER_TAG));
    }
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
}

TEST_F(BuyResource, PricesPastTheirListsAndCooldownsThatAreOver) {
    // Sets the client's record alone: after two resets the next one must be priced at 400.
    qxdata::Base().setCrossFightRefreshResetTimesTimes(2);
    open(BUY_RESOURCE_PASS_KILL_TIMES);
    EXPECT_EQ(game.textOf("price.amount"), "400");
    game.tap("Panel_5.Button_3");

    qxdata::Base().setBuyActionPointCount(999);
    open(BUY_ACTION_POINT);
    EXPECT_FALSE(game.sees("Button_4"));

    open(BUY_RESOURCE_PVP_FIGHT_CD);
    EXPECT_FALSE(game.sees("Text_12"));
    game.tap("Button_4");
    EXPECT_FALSE(game.sees("Button_4"));
    // The cooldown is already over, so confirming closes the dialog and sends no request.
    EXPECT_THAT(server.sent(REFRESH_PVP_FIGHT_CD), IsEmpty());
}

TEST_F(BuyResource, AShortageOfGoldOpensTheGoldTree) {
    // Arms the refusal for the next request of this kind, so the player need not really be short
    // of gold.
    server.refuseNext(BUY_VITALITY, NOT_ENOUGH_GOLD);
    sendMessage(BuyVitality{});
    game.wait(3);
    game.look("gold_tree");
    game.tap("btn_continue");
    game.look("gold_five");
    EXPECT_TRUE(game.shows("80"));
    game.tap("btn_confirm");
    game.tap("btn_use");
    game.look("gold_results");
    // The confirmed batch and the single use after it add up to 6.
    EXPECT_THAT(game.textOf("center.count"), testing::StartsWith("6/"));
    EXPECT_EQ(getPropNumber(ITEM_GOLD, 1001), server.count(ITEM_GOLD));
}

TEST_F(BuyResource, GoldStopsAtTheLimitAndCountsAfterThePopupClosed) {
    const int limit = vip_config_xml_data_level(qxdata::Base().getVipLevel())->buy_gold_times;
    // Two short of the limit, so the batch is cut to what is left: with a limit of 10 it starts at
    // 8 and ends at 10.
    setGoldBought(limit - 2);
    open(BUY_RESOURCE_GOLD);
    game.tap("btn_continue");
    // Holds the reply back until the popup is gone. The count must still reach the model, so it
    // cannot depend on the layer being alive.
    server.holdReplies();
    game.tap("btn_confirm");
    helper::UIManager::closeLayer("gold_tree_layer");
    server.release();
    game.wait(0.5);
    EXPECT_EQ(GoldTreeModel().getTimes(), limit);

    open(BUY_RESOURCE_GOLD);
    game.tap("btn_continue");
    game.tap("btn_confirm");
    game.look("gold_limit");
    EXPECT_TRUE(game.canTap("btn_vip"));
}

}  // namespace
