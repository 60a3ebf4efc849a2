#include "driver/account_check.h"
#include "host/socket.h"
#include "localserver/server.h"
#include "net/network.h"
#include "net/send_message.h"
#include "protocol/jump_ids.h"
#include "protocol/session.h"
#include "protocol/user_info.h"
#include "support/game_test.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Gives the player a drink, which no base block counts. No feature has this command.
struct GiveDrink {
    static constexpr auto command = static_cast<Command>(19003);
};

constexpr ItemTriple DRINK{ITEM_EXP_DRINK, 2003, 1};

class Reconnection : public GameTest {
protected:
    Reconnection() {
        server.local().on<GiveDrink>([](localserver::Session& s) { s.grant(DRINK); });
        game.login();
        server.forgetRequests();
    }

    void reconnect() {
        checkConnectAndTimeStamp();
        game.wait(2);
    }
};

}  // namespace

// The server gave the drink, but its answer went with the connection: the client reads the data again and opens the
// city on it.
TEST_F(Reconnection, AfterAnAnswerLostWithTheConnectionThePlayersDataIsReadAgain) {
    game.jump(JUMP_TYPE_PACKAGE);
    sendMessage(GiveDrink{});
    server.dropConnection();
    reconnect();
    EXPECT_THAT(server.sent(GET_USER_INFO), SizeIs(1));
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
    EXPECT_TRUE(game.canTap("challenge")) << "the city is open again, drawn on the data read";

    server.forgetRequests();
    server.dropConnection();
    reconnect();
    EXPECT_THAT(server.sent(GET_USER_INFO), IsEmpty()) << "the next reconnection lost nothing";
}

TEST_F(Reconnection, AReconnectionThatLostNoAnswerReadsNothingAgain) {
    game.wait(2);
    server.dropConnection();
    reconnect();
    EXPECT_THAT(server.sent(RECONNECT), SizeIs(1));
    EXPECT_THAT(server.sent(GET_USER_INFO), IsEmpty());
}

// The answer stops on its way, as behind a length damaged in transit: once it is overdue the game connects again, and
// reads what the answer would have told.
TEST_F(Reconnection, AnAnswerOverdueMakesTheConnectionAnew) {
    server.holdReplies(GiveDrink::command);
    sendMessage(GiveDrink{});
    game.wait(25);
    EXPECT_THAT(server.sent(RECONNECT), IsEmpty()) << "an answer may take a while";
    game.wait(10);
    EXPECT_THAT(server.sent(RECONNECT), SizeIs(1));
    EXPECT_THAT(server.sent(GET_USER_INFO), SizeIs(1));
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
}

namespace {

// A server whose answer comes a byte at a time, for as long as it is told to.
class TricklingSocket final : public HostSocket {
public:
    SocketState getSocketState() override { return SOCKETSTAT_CONNECTED; }
    bool resetSocket() override {
        ++resets;
        return true;
    }
    void sendOnePacketByData(int, std::string_view, bool) override {}
    std::optional<Packet> getOnePacket() override { return std::nullopt; }
    std::size_t partBytes() override { return trickling ? ++bytes : bytes; }

    bool trickling = true;
    std::size_t bytes = 0;
    int resets = 0;
};

class SlowAnswer : public SceneTest {
protected:
    SlowAnswer() {
        setHostSocket(socket);
        game::Network::startSocketScheduler();
    }

    std::shared_ptr<TricklingSocket> socket = std::make_shared<TricklingSocket>();
};

}  // namespace

TEST_F(SlowAnswer, KeepsItsConnectionWhileItsBytesComeAndNotOnceTheyStop) {
    sendMessage(SyncServerTimestamp{});
    game.wait(90);
    EXPECT_EQ(socket->resets, 0) << "a long answer on its way";
    socket->trickling = false;
    game.wait(29);
    EXPECT_EQ(socket->resets, 0);
    game.wait(2);
    EXPECT_EQ(socket->resets, 1);
}
