/*
 * Buys and upgrades monthly cards through their pages and checks the tier, the prices and the time
 * left that they show. The first test goes through a real purchase and compares the account with
 * the server's afterwards; the second sets the opening times in the client and looks at the later
 * steps of the ladder.
 */
#include "base/game_constants.h"
#include "driver/account_check.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/pay_state.h"
#include "protocol/jump_ids.h"
#include "routes/pay.h"
#include "support/game_test.h"

namespace {

class VipCards : public GameTest {
protected:
    VipCards() { game.login(); }
};

TEST_F(VipCards, AMonthlyCardBoughtFromItsPageShowsItsTierAndQuickensTheSkillPoints) {
    ASSERT_EQ(getMonthlyCardLevel(), 0);
    game.jump(JUMP_TYPE_VIPCARD);
    game.look("pay/vip_cards");
    EXPECT_TRUE(game.shows("Kích hoạt"));
    EXPECT_TRUE(game.shows("Kích hoạt: 200 KNB"));
    game.tapText("Kích hoạt");
    game.look("pay/monthly_card");
    EXPECT_TRUE(game.shows("50 KNB"));
    game.tap("buy");
    game.wait(0.5);
    game.tap("Button_3");
    game.wait(1);
    EXPECT_EQ(getMonthlyCardLevel(), monthly_card_ordinary);
    EXPECT_TRUE(game.shows("Nâng cấp"));
    EXPECT_TRUE(game.shows("Còn:30 ngày"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    // The edit changes the server's session and the next line takes the same five points from the
    // client, so that both have room for a point to come back.
    server.edit([](localserver::Session& s) { s.pay({ITEM_SKILL_POINT, 0, 5}); });
    addPropNumber(ITEM_SKILL_POINT, 0, -5);
    const std::int64_t points = getPropNumber(ITEM_SKILL_POINT, 0);
    // One second more than a minute, in which the card brings exactly one point back on both
    // sides.
    game.wait(61);
    EXPECT_EQ(getPropNumber(ITEM_SKILL_POINT, 0), points + 1);
    EXPECT_EQ(server.count(ITEM_SKILL_POINT), points + 1);
}

TEST_F(VipCards, TheLadderOffersTheNextCardAndEndsAtGold) {
    // The card runs 30 days, or 720 hours. Opened 716 hours ago, it has 4 left.
    qxdata::Base().setMonthCardOpenTime(getServerTime() - 29 * SECONDS_PER_DAY - 20 * 3600);
    routes::pay::openMonthlyCard();
    game.wait(0.5);
    EXPECT_TRUE(game.shows("300 KNB"));
    EXPECT_TRUE(game.shows("Còn:4 giờ"));
    game.look("pay/monthly_card_ladder");
    const auto clearOfTheCards = [this] {
        const Rect close = game.find<Widget>("close")->worldBox();
        for (const char* card : {"ordinary", "silver", "gold"}) {
            const Widget* panel = game.find<Widget>(card);
            // A hidden card's panel may lie under the close button; a visible one may not.
            EXPECT_FALSE(panel->isVisible() && panel->worldBox().intersects(close)) << card;
        }
    };
    clearOfTheCards();
    game.tap("close");
    qxdata::Base().setGoldMonthCardOpenTime(getServerTime());
    routes::pay::openMonthlyCard();
    game.wait(0.5);
    game.look("pay/monthly_card_gold");
    clearOfTheCards();
    EXPECT_TRUE(game.shows("Vĩnh viễn có"));
    const std::size_t checks = server.sent(CHECK_CAN_DEPOSIT).size();
    game.tap("buy");
    // Gold is the last step, so the tap must start no further payment. The count is compared with
    // the one before it, as earlier steps may have sent such checks.
    EXPECT_EQ(server.sent(CHECK_CAN_DEPOSIT).size(), checks);
}

}  // namespace
