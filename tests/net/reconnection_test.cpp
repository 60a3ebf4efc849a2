#include "base/server_time.h"
#include "driver/account_check.h"
#include "host/socket.h"
#include "localserver/mail.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "net/network.h"
#include "net/send_message.h"
#include "player/mail.h"
#include "player/models/pay_model.h"
#include "player/models/recruit_model.h"
#include "player/tasks.h"
#include "protocol/jump_ids.h"
#include "protocol/mail.h"
#include "protocol/session.h"
#include "protocol/user_info.h"
#include "routes/mail.h"
#include "support/game_test.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Gives the player a drink, which no base block counts. No feature has this command.
struct GiveDrink {
    static constexpr auto command = static_cast<Command>(19003);
};

// Takes the first daily task's reward on the server alone.
struct TakeDailyTask {
    static constexpr auto command = static_cast<Command>(19004);
};

constexpr ItemTriple DRINK{ITEM_EXP_DRINK, 2003, 1};

class Reconnection : public GameTest {
protected:
    Reconnection() {
        server.local().on<GiveDrink>([](localserver::Session& s) { s.grant(DRINK); });
        server.local().on<TakeDailyTask>(
            [](localserver::Session& s) { s.data<localserver::TaskProgress>().dailyTaken.push_back(1); });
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

// The reply watch counts the time that the game runs: an answer still on its way after the game lay in the background
// is waited for as before.
TEST_F(Reconnection, AnAnswerOnItsWayAfterAPutAwayIsWaitedFor) {
    server.delayReplies(5);
    bool answered = false;
    sendMessage(SyncServerTimestamp{}, [&] { answered = true; });
    game.sleep(SECONDS_PER_HOUR);
    game.wait(3);
    EXPECT_THAT(server.sent(RECONNECT), IsEmpty());
    game.wait(4);
    EXPECT_TRUE(answered);
    EXPECT_THAT(server.sent(RECONNECT), IsEmpty());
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

// What the models hold stays until the server's answer replaces it: a reading cut by another drop loses nothing of it,
// and runs again once the game is back.
TEST_F(Reconnection, AReadingCutByAnotherDropKeepsWhatTheModelsHeldAndRunsAgain) {
    server.edit([](localserver::Session& s) {
        s.data<localserver::TaskProgress>().dailyTaken.push_back(1);
        s.data<localserver::PayLedger>().bought[21] = 1;
    });
    TaskModel().pullServerData();
    PayModel().pullServerData();
    game.wait(1);
    const auto held = [] {
        return std::tuple(TaskModel().getData(TaskType::Daily, 1)->step, PayModel().getBuyLimit(21),
                          RecruitModel().getLastTimeGoldTimestamp());
    };
    const auto before = held();
    ASSERT_EQ(std::get<0>(before), 1) << "the claimed task is known";

    sendMessage(GiveDrink{});
    server.dropConnection();
    server.holdRepliesOf({GET_DAILY_TASK_DETAIL, USER_DEPOSIT_INFO, GET_BUY_COMMODITY_INFO});
    reconnect();
    ASSERT_THAT(server.sent(GET_USER_INFO), SizeIs(1));
    EXPECT_EQ(held(), before) << "the answers are still to come";

    server.dropConnection();
    server.release();
    server.forgetRequests();
    EXPECT_EQ(held(), before) << "the answers went with the connection";
    reconnect();
    EXPECT_THAT(server.sent(GET_USER_INFO), SizeIs(1)) << "the cut reading runs again";
    EXPECT_EQ(held(), before);
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
}

// A reading refused in one of its answers, after a change on the server that only a reading tells the client of.
struct RefusedReading {
    const char* name;
    Command refused;
    void (*change)();
};

// The player's data comes in many answers: the first, and those that the models it starts ask for.
constexpr RefusedReading REFUSED_READINGS[]{
    {"TheFirstAnswer", GET_USER_INFO, [] { sendMessage(GiveDrink{}); }},
    {"APartAskedForLater", GET_DAILY_TASK_DETAIL, [] { sendMessage(TakeDailyTask{}); }},
};

class RefusedReadingRunsAgain : public Reconnection, public testing::WithParamInterface<RefusedReading> {};

// Refused, the reading is owed still: the game reads again when it is next brought to the front, and not after that.
TEST_P(RefusedReadingRunsAgain, WhenTheGameComesBack) {
    GetParam().change();
    server.dropConnection();
    server.refuseNext(GetParam().refused, INTERN_ERROR);
    reconnect();
    game.takeErrors();
    ASSERT_THAT(server.sent(GET_USER_INFO), SizeIs(1));
    ASSERT_THAT(differencesFromServer(server), testing::Not(IsEmpty())) << "the change is not known yet";

    server.forgetRequests();
    checkConnectAndTimeStamp();
    game.wait(2);
    EXPECT_THAT(server.sent(GET_USER_INFO), SizeIs(1));
    EXPECT_THAT(differencesFromServer(server), IsEmpty());

    server.forgetRequests();
    checkConnectAndTimeStamp();
    game.wait(2);
    EXPECT_THAT(server.sent(GET_USER_INFO), IsEmpty()) << "a whole reading owes nothing";
}

INSTANTIATE_TEST_SUITE_P(Reading, RefusedReadingRunsAgain, testing::ValuesIn(REFUSED_READINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// The mailbox asks for its list when it opens. Held across a reading, the list would still show a mail unread whose
// reading the server took while its answer was lost.
TEST_F(Reconnection, AReadingForgetsTheMailListThatTheMailboxAsksForAgain) {
    server.edit([](localserver::Session& s) { localserver::sendMail(s, "Quà", "Quà tặng"); });
    routes::mail::openMailbox();
    game.wait(1);
    ASSERT_THAT(mail_data_mgr().order(), testing::Not(IsEmpty()));
    sendMessage(ReadUserMail{mail_data_mgr().order().front()});
    server.dropConnection();
    reconnect();
    ASSERT_THAT(server.sent(GET_USER_INFO), SizeIs(1));
    EXPECT_THAT(differencesFromServer(server), IsEmpty());

    routes::mail::openMailbox();
    game.wait(1);
    EXPECT_THAT(mail_data_mgr().order(), testing::Not(IsEmpty()));
    EXPECT_THAT(differencesFromServer(server), IsEmpty());
}

namespace {

std::vector<Command> commandsSent(const ServerControl& server) {
    std::vector<Command> commands;
    for (const ServerControl::SentRequest& request : server.requests()) commands.push_back(request.command);
    return commands;
}

}  // namespace

// The server applies each request to what the one before it left, so none may overtake another: those made while the
// game logs in again go out behind those that met the dropped socket, and all in the order they were made, whether the
// login is answered or refused.
TEST_F(Reconnection, RequestsGoOutAfterTheReconnectionInTheOrderTheyWereMade) {
    constexpr Command DRINK_COMMAND = GiveDrink::command, TASK_COMMAND = TakeDailyTask::command;
    for (const ResponseCode answer : {SUCCESS, INTERN_ERROR}) {
        SCOPED_TRACE(answer);
        server.dropConnection();
        server.setReachable(false);
        sendMessage(TakeDailyTask{});
        sendMessage(GiveDrink{});
        server.setReachable(true);
        server.forgetRequests();
        server.holdReplies(RECONNECT);
        if (answer != SUCCESS) server.refuseNext(RECONNECT, answer);
        checkConnectAndTimeStamp();
        sendMessage(GiveDrink{});
        sendMessage(TakeDailyTask{});
        game.wait(1);
        EXPECT_THAT(commandsSent(server), testing::ElementsAre(RECONNECT)) << "the login is still to be answered";

        server.release();
        game.wait(2);
        game.takeErrors();
        EXPECT_THAT(commandsSent(server),
                    testing::ElementsAre(RECONNECT, TASK_COMMAND, DRINK_COMMAND, DRINK_COMMAND, TASK_COMMAND));
    }
}
