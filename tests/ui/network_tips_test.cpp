/*
 * Follows the panels and tips that network traffic puts on the running scene. The fake server
 * holds replies or drops the connection, and the tests count the scene's children by tag as time
 * passes. Taps on "ok" then drive the tips onward.
 */
#include "ui/network_tips.h"

#include "net/login_state.h"
#include "net/send_message.h"
#include "protocol/session.h"
#include "support/game_test.h"
#include "ui/layers.h"

namespace {

class NetworkTips : public GameTest {
protected:
    NetworkTips() {
        // Lets the start-up traffic pass and forgets it, so later counts hold the test's own
        // requests.
        game.wait(1);
        server.forgetRequests();
    }

    static int countOf(int tag) { return std::ranges::count(director::runningScene()->children(), tag, &Node::getTag); }
};

}  // namespace

TEST_F(NetworkTips, EachRequestOpensAWaitPanelAndAnyPacketOrTimeOutClosesOne) {
    server.holdReplies();
    sendMessage(SyncServerTimestamp{}, {.time = 3});
    sendMessage(SyncServerTimestamp{});
    sendMessage(SyncServerTimestamp{}, {.isShowWait = false});
    EXPECT_EQ(countOf(WAIT_PANEL_LAYER_TAG), 2);
    EXPECT_FALSE(game.sees("circle"));
    game.wait(2);
    EXPECT_TRUE(game.sees("wait10049.circle"));
    game.look("network/wait");
    // Four seconds in, the request with a time of 3 has run out and the one with the default time
    // is still waiting.
    game.wait(2);
    EXPECT_EQ(countOf(WAIT_PANEL_LAYER_TAG), 1);
    server.release();
    game.wait(0.1);
    EXPECT_EQ(countOf(WAIT_PANEL_LAYER_TAG), 0);

    showWaitPanelBuy();
    loginState().g_get_user_info_for_school_field = true;
    sendMessage(SyncServerTimestamp{});
    EXPECT_EQ(countOf(WAIT_PANEL_LAYER_TAG), 0);
}

TEST_F(NetworkTips, TheReconnectTipShowsOnceAndItsButtonTriesAgain) {
    server.dropConnection();
    server.setReachable(false);
    sendMessage(SyncServerTimestamp{});
    sendMessage(SyncServerTimestamp{});
    // The server is still out of reach, so this attempt fails and one tip must be standing again.
    game.tap("ok");
    EXPECT_EQ(countOf(RECONNECT_TIP_TAG), 1);
    game.look("network/reconnect");

    server.setReachable(true);
    game.tap("ok");
    EXPECT_EQ(countOf(RECONNECT_TIP_TAG) + countOf(WAIT_PANEL_LAYER_TAG), 0);
    EXPECT_EQ(server.sent(RECONNECT).size(), 1u);
    // Two requests were made while offline, yet one arrives after the reconnect.
    EXPECT_EQ(server.sent(SYNC_SERVER_TIMESTAMP).size(), 1u);
}

TEST_F(NetworkTips, AMessageBoxTakesAKeyOrAText) {
    bool calledBack = false;
    showTipMsg("createrole_name_empty");
    showTipMsg("100% plain", [&] { calledBack = true; });
    EXPECT_TRUE(game.shows("100% plain"));
    game.tap("ok");
    EXPECT_TRUE(calledBack);
    // Closing the second box uncovers the first, whose key was turned into its text.
    EXPECT_EQ(game.textOf("msg"), "Tên nhân vật không được để trống");
    game.look("network/message");
}
