/*
 * Plays through the insurance popup against the local server: buying an insurance, reading its
 * tiers and claiming a reward. Progress is counted whether or not the insurance is bought, but a
 * tier's button is enabled only when its target is reached, the insurance is bought and the reward
 * is still unclaimed. Claims are checked in the popup, in the request sent and in the player's
 * data.
 */
#include "base/game_constants.h"
#include "base/item_type.h"
#include "driver/account_check.h"
#include "engine/widgets/widget.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/activity_tiers.h"
#include "protocol/activity.h"
#include "support/game_test.h"
#include "tables/activity/catalogue.h"

namespace {

class Insurance : public GameTest {
protected:
    // Logs in and opens the popup before a test body runs, so the tests start on the diet
    // insurance and tap a tab to reach another.
    Insurance() {
        game.login();
        game.tap("btn_insurance");
    }
    static int idOf(int type) { return getActivityIDByType(type); }
    bool isEnabled(std::string_view button) const { return game.find<Widget>(button)->isEnabled(); }
    // Reads the rows in child order, which the tests take as the order of the list.
    std::vector<std::string> tierOrder() const {
        std::vector<std::string> names;
        for (Node* row : game.find("list_reward")->getChildren()) names.push_back(row->getName());
        return names;
    }
};

// The veteran bought the diet insurance and took its first tier; its progress of 700 has reached two tiers.
TEST_F(Insurance, AClaimedTierMovesToTheEndAndTheRewardIsAdded) {
    game.look("pay/insurance");
    EXPECT_TRUE(game.shows("Mua Mạo Hiểm Ẩm Thực"));
    EXPECT_EQ(game.textOf("btn_buy.price"), "Đã mua");
    EXPECT_FALSE(isEnabled("btn_buy"));
    // The shown progress stops at the target: 700 reads as 200/200 on the first tier but as
    // 700/1500 on the third.
    EXPECT_EQ(game.textOf("tier_1.target"), "200/200");
    EXPECT_EQ(game.textOf("tier_3.target"), "700/1500");
    EXPECT_THAT(tierOrder(), testing::ElementsAre("tier_2", "tier_3", "tier_4", "tier_5", "tier_1"));
    EXPECT_FALSE(isEnabled("tier_3.btn_get"));

    const std::int64_t diamonds = server.count(ITEM_DIAMOND);
    game.tap("tier_2.btn_get");
    // Using at(0) makes the test fail with an exception if no claim was sent, instead of reading
    // past the end.
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().at(0).order, 2);
    EXPECT_TRUE(game.sees("m_BtnSure"));
    game.tap("m_BtnSure");
    EXPECT_GE(server.count(ITEM_DIAMOND), diamonds + 200);
    EXPECT_THAT(tierOrder(), testing::ElementsAre("tier_3", "tier_4", "tier_5", "tier_1", "tier_2"));
    // A claimed row keeps its button, only disabled, so both checks are needed to tell it from a
    // row without one.
    EXPECT_TRUE(game.sees("tier_2.btn_get"));
    EXPECT_FALSE(isEnabled("tier_2.btn_get"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(Insurance, ABoughtInsuranceOpensTheTiersThatItsProgressReached) {
    game.tap("partner");
    EXPECT_TRUE(game.shows("Mua Mạo Hiểm Tướng"));
    EXPECT_EQ(game.textOf("btn_buy.price"), "Mua 60 ₫");
    EXPECT_FALSE(isEnabled("tier_1.btn_get"));
    game.tap("btn_buy");
    game.look("pay/insurance_payment");
    game.tap("Button_3");
    game.wait(1);
    // A missing time and a stored zero both count as not bought.
    EXPECT_NE(qxdata::Base().getInsuranceTimeByType(insurance_type_partner).value_or(0), 0);
    EXPECT_EQ(game.textOf("btn_buy.price"), "Đã mua");
    EXPECT_TRUE(isEnabled("tier_1.btn_get"));
    EXPECT_TRUE(isEnabled("tier_2.btn_get"));
    EXPECT_FALSE(isEnabled("tier_3.btn_get"));
}

// The pet insurance counts the level of the best pet: the player's level-30 pet has reached three of its tiers, and
// the tiers open to him once he buys it.
TEST_F(Insurance, ThePetInsuranceCountsTheBestPetsLevel) {
    game.tap("pet");
    EXPECT_EQ(game.textOf("tier_1.target"), "10/10");
    EXPECT_EQ(game.textOf("tier_3.target"), "30/30");
    // The level of 30 meets the third target exactly and falls short of 45, so the boundary itself
    // must count as reached.
    EXPECT_EQ(game.textOf("tier_4.target"), "30/45");
    game.tap("btn_buy");
    game.tap("Button_3");
    game.wait(1);
    EXPECT_TRUE(isEnabled("tier_3.btn_get"));
    EXPECT_FALSE(isEnabled("tier_4.btn_get"));
}

TEST_F(Insurance, AClaimIsWrittenThoughThePopupClosedBeforeItsReply) {
    // Holding the reply lets the popup close while the claim is still pending. The result is then
    // read from the player's data, since no popup is left to show it.
    server.holdReplies(RECEIVE_ACTIVE_BONUS);
    game.tap("tier_2.btn_get");
    game.wait(DEFAULT_WAIT_SECONDS);
    game.tap("btn_x");
    EXPECT_FALSE(game.sees("InsuranceLayer"));
    server.release();
    game.wait(1);
    EXPECT_TRUE(getActivityGet(idOf(insurance_type_diet), 2));
}

}  // namespace
