/*
 * Drives the wish tree's three slots through the game's own buttons, on an account whose first
 * slot holds an ended wish, whose second is still running and whose third is free. The fixture
 * logs in and leaves the wish panel open, so each test starts from there. The tests compare what
 * the screen shows with the player's item counts and with the requests that reached the server.
 */
#include "base/server_time.h"
#include "features/lottery/wishing_layer.h"
#include "player/events/lotteries.h"
#include "player/game_item.h"
#include "protocol/wishing.h"
#include "support/game_test.h"
#include "tables/activity/festival_events.h"
#include "ui/game_effect.h"

namespace {

using testing::SizeIs;

// The item that pays for a wish, as the type and id that getPropNumber takes. The wish test
// compares its count with the row's source_amount, so the third row must be paid in this item.
constexpr int CHARM_TYPE = 32, CHARM_ID = 8074;

class WishTree : public GameTest {
protected:
    // Pressing btn_tree here also takes the button's new mark away, which the last test relies on.
    WishTree() {
        game.login();
        game.tap("btn_wishingcelebration");
        game.wait(0.5);
        game.tap("btn_tree");
    }

    // Slots count from 1: slot(1, "btn_collect") gives "wish_panel.slots.slot_1.btn_collect".
    static std::string slot(int number, const char* part) {
        return "wish_panel.slots.slot_" + std::to_string(number) + "." + part;
    }
    static std::int64_t charms() { return getPropNumber(CHARM_TYPE, CHARM_ID); }
};

TEST_F(WishTree, SlotsShowTheirWishesAndAnEndedOneIsCollected) {
    EXPECT_TRUE(game.sees(slot(1, "btn_collect"))) << "the veteran's first wish has ended";
    EXPECT_TRUE(game.sees(slot(2, "progress")));
    // The countdown runs on while the fixture opens the panel, so 00:14:59 is as good as 00:15:00.
    EXPECT_THAT(game.textOf(slot(2, "progress.time")), testing::MatchesRegex("00:1[45]:[0-5][0-9]"));
    EXPECT_TRUE(game.sees(slot(3, "free")));
    game.look("wish_tree/slots");

    const ItemTriple reward = get_target_xuyuanshu(1)->reward;
    const std::int64_t had = getPropNumber(reward.type, reward.id);
    game.tap(slot(1, "btn_collect"));
    game.wait(0.5);
    EXPECT_EQ(getPropNumber(reward.type, reward.id), had + reward.amount);
    game.tap("m_PlBg");
    EXPECT_TRUE(game.sees(slot(1, "free"))) << "the slot is free again";
}

TEST_F(WishTree, AWishTakesItsCharmsAfterTheConfirmationAndRunsItsTime) {
    const WishingTree& row = *get_target_xuyuanshu(3);
    const std::int64_t had = charms();
    // With fewer charms the press would only show the message of the next test, and there would be
    // no question to answer.
    ASSERT_GE(had, row.source_amount);
    game.tap(slot(3, "free.btn_wish"));
    game.tap("no");
    EXPECT_THAT(server.sent<XyqdXuyuan>(), SizeIs(0)) << "cancelling sends nothing";
    game.tap(slot(3, "free.btn_wish"));
    game.tap("yes");
    game.wait(0.5);
    // One request after two presses of the button: the confirmed wish went out, the cancelled one
    // did not.
    ASSERT_THAT(server.sent<XyqdXuyuan>(), SizeIs(1));
    EXPECT_EQ(charms(), had - row.source_amount);
    EXPECT_TRUE(game.sees(slot(3, "progress")));
    game.wait(row.get_time + 1);
    EXPECT_TRUE(game.sees(slot(3, "btn_collect")));
}

TEST_F(WishTree, TooFewCharmsOnlyTell) {
    // Adding the negated count leaves exactly none.
    addPropNumber(CHARM_TYPE, CHARM_ID, -charms());
    game.tap(slot(3, "free.btn_wish"));
    EXPECT_TRUE(game.shows("Không đủ Phù Ước Nguyện"));
    EXPECT_THAT(server.sent<XyqdXuyuan>(), SizeIs(0));
}

// The tree's mark follows both what it leads to: an ended wish and a claimable score box.
TEST_F(WishTree, TheTreeKeepsItsDotAfterACollectionWhileAScoreBoxWaits) {
    Widget* tree = game.find<Widget>("btn_tree");
    // Without a waiting box the dot would have no reason to outlast the collection, and the check
    // after it would mean nothing.
    ASSERT_TRUE(qxdata::WishingCelebration().getScoreBoxState()) << "the veteran has a score box to claim";
    EXPECT_FALSE(tree->getChildByName("new")) << "pressing the tree took its new mark for good";
    game.tap(slot(1, "btn_collect"));
    game.wait(0.5);
    game.tap("m_PlBg");
    ASSERT_FALSE(qxdata::WishingCelebration().getXuYuanTreeState()) << "no other wish has ended";
    EXPECT_TRUE(GameEffect::HaveCircle(tree));

    game.tap("btn_box");
    // The state is asked again before each claim, and the limit of seven ends the loop even if a
    // claim has no effect; the assertion after it then fails.
    for (int box = 0; box < 7 && qxdata::WishingCelebration().getScoreBoxState(); ++box) {
        game.tap("list.btn_get");  // the claimable boxes lead the list
        game.wait(1);
        if (game.canTap("m_BtnSure")) game.tap("m_BtnSure");
    }
    ASSERT_FALSE(qxdata::WishingCelebration().getScoreBoxState());
    game.tap("btn_close");
    EXPECT_FALSE(GameEffect::HaveCircle(tree)) << "nothing waits under the tree any more";
    EXPECT_FALSE(tree->getChildByName("new"));
    // Compared with the count as it is now, so charms gained from the boxes are included.
    EXPECT_EQ(game.textOf("wish_panel.txt_charm"), std::to_string(charms()));
}

}  // namespace
