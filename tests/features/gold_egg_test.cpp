/*
 * Breaks golden eggs one at a time and all together, and checks what each way costs and what is
 * remembered. The prizes lie in the player's data, not in the layer: a slot of type 0 is a whole
 * egg, and a broken row survives closing the dialog until the refresh button clears it. Tests that
 * change hammers or diamonds do so before opening the layer, and several end by comparing the
 * client's holdings with the server's.
 */
#include "protocol/gold_egg.h"
#include "base/server_time.h"
#include "driver/account_check.h"
#include "features/lottery/gold_egg_layer.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "routes/lottery.h"
#include "rules/seen_marks.h"
#include "support/game_test.h"
#include "support/holdings.h"
#include "tables/activity/pay_events.h"

namespace {

class GoldEgg : public GameTest {
protected:
    GoldEgg() {
        game.login();
        server.edit([](localserver::Session& s) { s.grant({ITEM_DIAMOND, 0, 5000}); });
        game.wait(1);
    }

    void open() {
        game.tap("btn_egg");
        game.wait(0.5);
        // This ends only the helper on failure; the calling test carries on with its next line.
        ASSERT_TRUE(GoldEggLayer::find());
    }
    // Slots count from 0 to 9, as the eggs' names do, and at() throws on an index outside the row.
    static const ItemTriple& slot(int index) { return qxdata::Base().getEggInfo().at(index); }
    static std::int64_t hammers() { return getPropNumber(ITEM_EXCHANGE, getEggActivityInfo().card_id); }
    void setHammers(std::int64_t count) { own(server, {ITEM_EXCHANGE, getEggActivityInfo().card_id, 0}, count); }
};

TEST_F(GoldEgg, OneEggBreaksAtItsOwnIndexAndTheRowOutlastsTheDialogUntilARefresh) {
    ASSERT_NE(getEggActivityOpen(), 0) << "the sample veteran plays in a window";
    open();
    EXPECT_EQ(checkActivityNew("goldegg"), getEggActivityOpen());
    EXPECT_TRUE(game.sees("m_BtnFree")) << "hammers are held";
    EXPECT_FALSE(game.sees("m_BtnRefresh"));
    game.look("gold_egg/whole");

    // The two ends of the row are tried because a shift by one would show there: egg 0 must fill
    // slot 0, and egg 9 the last slot.
    for (const int index : {0, 9}) {
        game.tap("egg_" + std::to_string(index) + ".m_PlEgg");
        game.tap("Button_3");
        game.wait(1.5);
        EXPECT_EQ(server.sent<BreakGoldEgg>().back().index, index);
        EXPECT_GT(slot(index).type, 0) << "cell " << index << " fills slot " << index + 1;
    }
    // The neighbour of the first broken egg is still whole, so no prize has landed one place
    // further on.
    EXPECT_EQ(slot(1).type, 0);
    EXPECT_TRUE(game.sees("m_BtnRefresh"));
    EXPECT_FALSE(game.sees("m_BtnFree"));
    EXPECT_FALSE(game.sees("m_BtnAll"));
    game.look("gold_egg/two_broken");
    server.forgetRequests();
    game.tap("egg_0.m_PlEgg");
    EXPECT_TRUE(server.requests().empty()) << "a broken egg takes no taps";

    game.tap("m_BtnClose");
    EXPECT_FALSE(GoldEggLayer::find());
    open();
    // The new layer draws the broken egg from the kept row, without waiting for an animation.
    EXPECT_TRUE(game.sees("egg_9.m_PlPropItem")) << "the prize shows at once";
    EXPECT_TRUE(game.sees("m_BtnRefresh"));
    server.forgetRequests();
    game.tap("m_BtnRefresh");
    // Refreshing is the client's own affair: it empties the slots and sends no request.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(slot(0).type, 0);
    EXPECT_TRUE(game.sees("m_BtnFree"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A pool of grand prizes shorter than its strip stands in the strip's middle.
TEST_F(GoldEgg, TheGrandPrizesStandInTheMiddleOfTheirStrip) {
    open();
    const Node* strip = game.find("m_SbGrandPrix");
    std::optional<Rect> prizes;
    for (const Widget* icon : game.findAll<Widget>()) {
        // Joins the boxes of the pictures inside the strip into one rectangle. The strip itself is
        // left out, since its box would swallow the others and always look centred.
        if (icon != strip && icon->isReadPicture() && icon->isWithin(strip))
            prizes = prizes ? prizes->united(icon->worldBox()) : icon->worldBox();
    }
    ASSERT_TRUE(prizes);
    // If the prizes filled the strip, their centres would agree however they were placed.
    ASSERT_LT(prizes->width, strip->worldBox().width);
    EXPECT_NEAR(prizes->center().x, strip->worldBox().center().x, 2);
}

TEST_F(GoldEgg, TheButtonOfAWindowThatHasClosedSaysTheEventIsOver) {
    // Sleeps past the rest of the window and a day more, so that it has surely closed; the next
    // line confirms it.
    game.sleep(static_cast<double>(getGoldEggActivityRestTime(getEggActivityOpen()) + SECONDS_PER_DAY));
    ASSERT_EQ(getEggActivityOpen(), 0);
    routes::lottery::openGoldEgg();
    EXPECT_TRUE(game.shows("Sự kiện đã kết thúc"));
    EXPECT_FALSE(GoldEggLayer::find());
}

TEST_F(GoldEgg, ATickedConfirmationStaysOffUntilACancel) {
    open();
    game.tap("egg_2.m_PlEgg");
    // The box is ticked before confirming. The second egg below needs no tap on Button_3, which is
    // what the test is about.
    game.tap("CheckBox_1");
    game.tap("Button_3");
    game.wait(1.5);
    game.tap("egg_3.m_PlEgg");
    game.wait(1.5);
    EXPECT_GT(slot(3).type, 0) << "sent without asking";
    EXPECT_EQ(server.sent<BreakGoldEgg>().size(), 2U);
}

TEST_F(GoldEgg, AllTenBreakForOneHammerThenForDiamondsOnceNoneIsLeft) {
    setHammers(1);
    open();
    game.tap("m_BtnFree");
    game.wait(3);
    // One hammer pays for the whole row, not one for each egg.
    EXPECT_EQ(hammers(), 0);
    for (int index = 0; index < 10; ++index) EXPECT_GT(slot(index).type, 0);
    const auto& grand = getEggGrandPrixItems();
    const auto prizes = qxdata::Base().getEggInfo();
    EXPECT_TRUE(std::ranges::any_of(prizes, [&](const ItemTriple& prize) {
        // A prize counts as grand only if the whole triple matches an entry of the pool, not just
        // its type.
        return std::ranges::find(grand, prize) != grand.end();
    })) << "ten at once hold a grand prize";
    game.look("gold_egg/all_broken");

    game.tap("m_BtnRefresh");
    EXPECT_TRUE(game.sees("m_BtnAll"));
    EXPECT_EQ(game.textOf("m_TxtMoney"), "600KC");
    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    game.tap("m_BtnAll");
    game.tap("Button_3");
    game.wait(3);
    // Prizes can be diamonds themselves, so they are added back: paying 600 and winning 50 twice
    // lowers the balance by 500.
    std::int64_t won = 0;
    for (const ItemTriple& prize : qxdata::Base().getEggInfo()) won += prize.type == ITEM_DIAMOND ? prize.amount : 0;
    EXPECT_EQ(server.count(ITEM_DIAMOND), diamonds - 600 + won);
    EXPECT_EQ(server.sent<BreakGoldEgg>().back().mode, gold_egg_type_all);
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(GoldEgg, BreakingAllWithoutTheirPriceSendsNothing) {
    setHammers(0);
    // Leaves the server with 599, one diamond below the price of 600. The grant of 5000 in the
    // fixture keeps the amount to pay positive.
    server.edit([](localserver::Session& s) { s.pay({ITEM_DIAMOND, 0, s.count(ITEM_DIAMOND) - 599}); });
    // The client's copy is set to the same 599, as the refusal must come before any request is
    // sent.
    qxdata::Currency().setYuanBao(599);
    open();
    server.forgetRequests();
    game.tap("m_BtnAll");
    game.tap("Button_3");
    EXPECT_TRUE(game.shows("Không đủ KC"));
    EXPECT_TRUE(server.sent<BreakGoldEgg>().empty());
}

}  // namespace
