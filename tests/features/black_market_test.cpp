/*
 * Plays the black market through its buttons against a test server, and compares what the screen
 * shows, which requests went out and what the player holds. The fixture logs in before each body
 * runs, so tokens and replies set up there act on a session already under way. A body reaches the
 * market by the announcement, a jump, the stall beside the chat or the route itself, then goes
 * through the purchase dialog. Where exact goods matter, the list's reply is queued before the
 * market opens and the purchase's reply before the buying tap, since each is used up by the next
 * request of its kind.
 */
#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "driver/account_check.h"
#include "engine/art/art.h"
#include "player/game_item.h"
#include "player/models/market_models.h"
#include "protocol/jump_ids.h"
#include "protocol/market.h"
#include "protocol/refresh_token.h"
#include "routes/chat.h"
#include "routes/market.h"
#include "support/game_test.h"
#include "support/holdings.h"
#include "ui/ui_manager.h"

namespace {

class BlackMarket : public GameTest {
protected:
    BlackMarket() { game.login(); }

    static bool isOpen() { return helper::UIManager::getLayer("BlackMarket_Layer") != nullptr; }

    void setTokens(std::int64_t tokens) { own(server, {ITEM_EXCHANGE, REFRESH_TOKEN_ID, 0}, tokens); }
};

TEST_F(BlackMarket, TheAnnouncementLeadsFromTheMapToTheMarketWhereAPurchaseIsKept) {
    server.push<NotifyOpenBlackMarket>({getServerTime()});
    // The same notice arrives twice; the end of the test checks that the map then shows no second
    // announcement.
    server.push<NotifyOpenBlackMarket>({getServerTime()});
    game.wait(0.5);
    game.jump(JUMP_TYPE_STAGE);
    game.look("black_market/announcement");
    // Login may already have asked for this, so the count before the tap is the base and one more
    // is expected.
    const std::size_t avatarAsked = server.sent(GET_AVATAR_INFO).size();
    game.tap("btn_go");
    EXPECT_FALSE(game.sees("GameStageScene"));
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(server.sent(GET_AVATAR_INFO).size(), avatarAsked + 1);
    game.look("black_market/goods");
    // A cell's frame holds frets in its corners: a name, however long, stands clear of them.
    const art::Slice corners = art::describe("ui_main/BlackMarketLayer/black_market_Frame").slice;
    // Stops at the first index without a name, so the number of goods need not be known.
    for (int cell = 0; game.sees(fmt::format("scrollView.text_name[{}]", cell)); ++cell) {
        const Rect frame = game.find<Node>(fmt::format("scrollView.btn_frame[{}]", cell))->worldBox();
        const Rect name = game.find<Node>(fmt::format("scrollView.text_name[{}]", cell))->worldBox();
        // The slice is measured in the frame's own units: a frame drawn 240 high gives 1.5, and a
        // corner of 20 units then covers 30.
        const double scale = frame.height / 160;
        // y grows upwards, so the box starts a corner's height below the frame's top edge. The two
        // upper corners are the ones compared.
        const Rect left{frame.x, frame.top() - corners.top * scale, corners.left * scale, corners.top * scale};
        const Rect right{frame.right() - corners.right * scale, left.y, corners.right * scale, left.height};
        EXPECT_FALSE(name.intersects(left) || name.intersects(right))
            << game.textOf(fmt::format("scrollView.text_name[{}]", cell));
    }
    game.tap("scrollView.btn_frame");
    game.tap("btn_buy");
    game.tap("btn_ok");
    EXPECT_TRUE(game.sees("scrollView.bought"));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    game.tap("btn_close");
    game.jump(JUMP_TYPE_STAGE);
    EXPECT_FALSE(game.sees("btn_go"));
}

// The purchase dialog's close button would stand beside the market's own, out of reach under its cover: the market's
// is hidden while the dialog is open.
TEST_F(BlackMarket, ThePurchaseDialogShowsTheOnlyCloseButton) {
    game.resize({1280, 720});
    game.jump(JUMP_TYPE_BLACK_MARKET);
    ASSERT_TRUE(game.sees("BlackMarketLayer.btn_close"));
    game.tap("scrollView.btn_frame");
    EXPECT_FALSE(game.sees("BlackMarketLayer.btn_close"));
    game.look("black_market/purchase");
    // The plain name finds the dialog's button, as the market's is hidden; the market must
    // therefore still be open after the tap.
    game.tap("btn_close");
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(game.sees("BlackMarketLayer.btn_close"));
}

// The stall stays in reach beside the chat drawer; the market that it opens asks for diamonds, so the drawer goes back
// and the market opens under the top bar, which shows them.
TEST_F(BlackMarket, TheStallTappedBesideTheChatOpensTheMarketWithTheTopBarInSight) {
    game.jump(JUMP_TYPE_CHAT);
    ASSERT_TRUE(routes::chat::isChatShown());
    game.tap("btn_black_market");
    ASSERT_TRUE(isOpen());
    EXPECT_FALSE(routes::chat::isChatShown());
    game.look("black_market/beside_the_chat");
}

TEST_F(BlackMarket, ARedrawWithoutTokensBuysThemAndCountsOnce) {
    setTokens(0);
    routes::market::openBlackMarket();
    game.wait(0.5);
    // Each reading builds a new model, so the count has to live outside the model object.
    const int counted = BlackMarketModel().getBlackMarketRefreshTimes();
    game.tap("updateBtn");
    EXPECT_TRUE(game.shows(textByKey("black_market_1", 50, GameItem::getName(ITEM_DIAMOND, 1004))));
    game.tap("Button_3");
    game.wait(0.5);
    EXPECT_EQ(BlackMarketModel().getBlackMarketRefreshTimes(), counted + 1);
    // What was bought is spent by the same redraw, so the count shown is 0 again.
    EXPECT_EQ(game.textOf("text_refresh_token_num"), "0");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(BlackMarket, AnItemPriceIsTakenOffItsCountShownAndBoughtGoodsAreDrawnSoldOut) {
    setTokens(5);
    // A row holds the gain, the price, whether it can still be bought, and a number for the
    // discount. The second row's false is what draws the sold mark.
    server.replyNext(GET_BLACK_MARKET_INFO, json(R"([[[[16, 1009, 20], [32, 8006, 2], true, 7],
                                                      [[2, 2003, 5], [11, 1004, 80], false, 0]]])"));
    // This reply names the gain and not the price, so the fall from 5 tokens to 3 must come from
    // the client taking off the 2 in the list.
    server.replyNext(BUY_BLACK_MARKET_ITEM, json("[1, [16, 1009, 20]]"));
    routes::market::openBlackMarket();
    game.wait(0.5);
    EXPECT_TRUE(game.sees("discount"));
    EXPECT_TRUE(game.sees("scrollView.bought"));
    game.tap("scrollView.btn_frame");
    game.tap("btn_buy");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID), 3);
    EXPECT_EQ(game.textOf("text_refresh_token_num"), "3");
}

TEST_F(BlackMarket, ANewDaysListClosesAPurchaseDialogOpenedOnTheOldOneAndItsGoodsSellAtTheirOwnPrice) {
    setTokens(5);
    server.replyNext(GET_BLACK_MARKET_INFO, json("[[[[2, 2003, 20], [32, 8006, 2], true, 0]]]"));
    routes::market::openBlackMarket();
    game.wait(0.5);
    game.tap("scrollView.btn_frame");
    ASSERT_TRUE(game.sees("btn_buy"));
    // Queued before the day changes, because the change itself makes the client ask for the list.
    server.replyNext(GET_BLACK_MARKET_INFO, json("[[[[16, 1009, 20], [11, 1004, 80], true, 0]]]"));
    skipToNextDay();
    EXPECT_FALSE(game.sees("btn_buy"));
    EXPECT_EQ(game.textOf("scrollView.text_name"), GameItem::getName(16, 1009));
    const std::size_t bought = server.sent(BUY_BLACK_MARKET_ITEM).size();

    game.tap("scrollView.btn_frame");
    EXPECT_EQ(game.textOf("text_name_gain"), GameItem::getName(16, 1009));
    EXPECT_EQ(game.textOf("text_num_cost"), "80");
    server.replyNext(BUY_BLACK_MARKET_ITEM, json("[1, [16, 1009, 20]]"));
    game.tap("btn_buy");
    EXPECT_EQ(server.sent(BUY_BLACK_MARKET_ITEM).size(), bought + 1);
    // The old row cost 2 tokens. A purchase still tied to it would leave 3, while the new row's
    // price of 80 is in another item and leaves all 5.
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID), 5);
}

}  // namespace
