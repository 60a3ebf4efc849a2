/*
 * Follows the gifts for time spent online from the countdown to the claim. Each test logs in, may
 * set the due time to 0 so that the first gift is ready, and opens the dialog from the city's
 * button. A claim goes to the server, and its answer moves the index of gifts taken, from which
 * the next row's wait follows; an answer naming an unknown gift must leave everything as it was.
 */
#include <limits>

#include "base/item_type.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/online_gift.h"
#include "support/game_test.h"

namespace {

class OnlineGifts : public GameTest {
protected:
    using GameTest::GameTest;

    // A later gift shows its button too but does not take touches, so being seen is not enough.
    bool claimable(int gift) const {
        const std::string button = "gift_" + std::to_string(gift) + ".m_BtnReceive";
        return game.sees(button) && game.find<Button>(button)->isTouchEnabled();
    }
};

// The wait for the first gift starts at the first login: ten minutes.
TEST_F(OnlineGifts, TheNextGiftCountsDownThenIsClaimedAndTheFollowingWaitStarts) {
    game.login();
    game.tap("btn_newplayeronline");
    game.look("online_gifts/waiting");
    // The prefix accepts 09:50 to 09:59, which allows for the seconds that opening the dialog
    // takes.
    EXPECT_TRUE(game.textOf("gift_1.m_TxtCutDown").starts_with("09:5"));
    EXPECT_FALSE(claimable(1));
    EXPECT_TRUE(game.sees("gift_2.m_BtnReceive"));
    EXPECT_FALSE(claimable(2));
    EXPECT_FALSE(game.sees("gift_2.m_TxtCutDown"));

    game.wait(600);
    ASSERT_TRUE(claimable(1));
    // The effect here belongs to a wait that ran out with the dialog open; a gift due on opening
    // carries another.
    EXPECT_TRUE(game.find<Button>("gift_1.m_BtnReceive")->getChildByName("effect_359"));
    game.tap("gift_1.m_BtnReceive");
    game.wait(1);
    game.look("online_gifts/claimed");
    EXPECT_EQ(server.sent<GetOnlineBonus>().at(0).gift, 1);
    EXPECT_TRUE(game.sees("gift_1.m_ImgReceive"));
    EXPECT_TRUE(game.textOf("gift_2.m_TxtCutDown").starts_with("09:5"));
    EXPECT_EQ(qxdata::Base().getOnlineBonusIndex(), 1);
}

TEST_F(OnlineGifts, AGiftAlreadyDueShowsTheClaimAtOnceAndTheCloseButtonHidesTheDialog) {
    game.login();
    qxdata::Base().setOnlineBonusTime(0);
    game.tap("btn_newplayeronline");
    EXPECT_TRUE(claimable(1));
    EXPECT_TRUE(game.find<Button>("gift_1.m_BtnReceive")->getChildByName("effect_433"));
    game.tap("m_BtnClose");
    EXPECT_FALSE(game.sees("gift_1"));
}

// A claim answered with a gift that no row is was damaged on the way: it changes nothing, and the dialog and the
// city's countdown go on drawing the gift that is due.
TEST_F(OnlineGifts, AClaimAnsweredWithAGiftThatNoRowIsIsRefused) {
    game.login();
    qxdata::Base().setOnlineBonusTime(0);
    const ItemTriple gift{ITEM_GOLD, 0, 500};
    const std::int64_t gold = getPropNumber(gift);
    game.tap("btn_newplayeronline");
    for (const int taken : {0, -1, 7, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(taken);
        // The prepared answer serves one request, so it is set in each round. It also carries 500
        // gold, which must not be credited: the answer is refused as a whole. The gift stays
        // claimable, and the next round relies on that.
        server.replyNext<GetOnlineBonus>({.giftsTaken = taken, .rewards = {gift}});
        game.tap("gift_1.m_BtnReceive");
        EXPECT_THAT(game.takeErrors(), testing::ElementsAre(testing::HasSubstr(
                                           "GET_ONLINE_BONUS: giftsTaken: there is no gift " + std::to_string(taken))));
        EXPECT_EQ(qxdata::Base().getOnlineBonusIndex(), 0);
        EXPECT_EQ(getPropNumber(gift), gold);
        EXPECT_TRUE(claimable(1));
    }
    game.tap("m_BtnClose");
    game.wait(2);
    EXPECT_TRUE(game.sees("btn_newplayeronline.m_TxtCutDown"));
}

}  // namespace
