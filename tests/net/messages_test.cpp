/*
 * Follows messages between the client and the built-in server: how an answer finds the calls that
 * wait for it, what a damaged or empty reply does, and what becomes of requests when the
 * connection drops. Most of the tests use Echo, a command made up here, whose answer repeats the
 * number sent and whose cost changes the gold balance. The callbacks of send write each outcome
 * into `heard`, and the order of its entries is what the tests compare. Replies are steered before
 * the request goes out, by refusing, holding or replacing them, and game time must then pass for
 * them to be handled.
 */
#include "host/account_status.h"
#include "host/device_store.h"
#include "localserver/server.h"
#include "net/network.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "net/timer.h"
#include "player/currency.h"
#include "protocol/session.h"
#include "support/event_spy.h"
#include "support/game_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Costs `number` gold and answers with that number. No feature has this command.
struct Echo {
    static constexpr auto command = static_cast<Command>(19001);
    int number = 0;
    FIELDS(number)

    struct Reply {
        int number = 0;
        FIELDS(number)
    };
};

class Messages : public GameTest {
protected:
    Messages() {
        server.local().on<Echo>([](localserver::Session& s, const Echo& request) {
            // The cost makes the balance in the answer's base block differ from the client's, so
            // that applying the block raises GoldChanged.
            s.pay({ITEM_GOLD, 0, request.number});
            return Echo::Reply{request.number};
        });
    }

    // Sends one Echo and logs its outcome with the number requested first and the number or code
    // received last. "3 got 0" therefore means that call 3 was settled by the answer to request 0.
    // With ownAnswer set, a call may be settled by its own answer alone.
    void send(int number, bool ownAnswer = false) {
        // The number is captured by value, because the callback runs in a later frame, after send
        // has returned.
        const auto onReply = [this, number](const Echo::Reply& reply) {
            heard.push_back(fmt::format("{} got {}", number, reply.number));
        };
        const auto onError = [this, number](ResponseCode code) {
            heard.push_back(fmt::format("{} failed {}", number, +code));
        };
        sendMessage(Echo{number}, onReply, {.onError = onError, .ownAnswer = ownAnswer});
    }

    std::vector<std::string> heard;
};

}  // namespace

TEST_F(Messages, TheBaseBlockComesFirstThenTheHandlerThenTheCallback) {
    helper::EventSpy::hear<GoldChanged>([&] { heard.push_back("gold"); });
    replyHandlers().on<Echo>([&](Echo::Reply& reply) {
        heard.push_back("handler");
        // The handler gets the reply by reference, and the callback is given the same object after
        // it: 7 is answered, doubled here, and heard as 14.
        reply.number *= 2;
    });
    send(7);
    game.wait(0.1);
    EXPECT_THAT(heard, ElementsAre("gold", "handler", "7 got 14"));
    EXPECT_EQ(qxdata::Currency().getGold(), server.count(ITEM_GOLD));
    EXPECT_EQ(server.takeRequests(), json(R"([["19001", [7]]])"));
}

TEST_F(Messages, OneReplyRunsEveryCallbackOfItsCommandAndAnErrorDropsTheOldest) {
    // The one refusal falls on request 1 and fails the oldest call only. The answer to 2 then
    // settles both calls left, hence "3 got 2", and the answer to 3 finds nobody waiting.
    server.refuseNext(Echo::command, static_cast<ResponseCode>(-4242));
    for (const int number : {1, 2, 3}) send(number);
    game.wait(0.2);
    EXPECT_THAT(heard, ElementsAre("1 failed -4242", "2 got 2", "3 got 2"));
}

// A call that waits for its own answer is settled by it alone, refused or not; the others keep to the first answer.
// A callback that takes its request waits for its own.
TEST_F(Messages, ACallbackThatWaitsForItsOwnAnswerIsSettledByThatAnswerOnly) {
    // Nothing is answered until release, so all five requests wait together. Answer 0 settles call
    // 3, the only one content with any answer; 1 gets its own; the refusal is queued just before
    // request 2 and so fails that one; answer 3 finds no call left, and 4 gets its own.
    server.holdReplies(Echo::command);
    sendMessage(Echo{0});
    send(1, true);
    server.refuseNext(Echo::command, static_cast<ResponseCode>(-4242));
    send(2, true);
    send(3);
    sendMessage(Echo{4}, [this](const Echo::Reply& reply, const Echo& request) {
        heard.push_back(fmt::format("{} got {}", request.number, reply.number));
    });
    server.release();
    game.wait(0.2);
    EXPECT_THAT(heard, ElementsAre("3 got 0", "1 got 1", "2 failed -4242", "4 got 4"));
}

// The built-in server answers at once, so a chain of requests that each wait for the last answer, as the login's, is
// answered within one frame; answers that wait together are taken one a frame.
TEST_F(Messages, AnAnswerToARequestMadeWhileTheLastAnswerWasHandledComesInTheSameFrame) {
    // Runs single frames until `count` entries are heard, and gives up after ten, so that a
    // missing answer fails the test instead of hanging it.
    const auto frameUntilHeard = [&](std::size_t count) {
        for (int frame = 0; frame < 10 && heard.size() < count; ++frame) game.frame();
    };
    const auto onFirst = [this](const Echo::Reply& reply, const Echo&) {
        heard.push_back(fmt::format("1 got {}", reply.number));
        // Sent from inside the callback of the first answer. Both entries must be there when the
        // frame that brought the first one ends, as the loop stops at one entry.
        send(2);
    };
    sendMessage(Echo{1}, onFirst);
    frameUntilHeard(1);
    EXPECT_THAT(heard, ElementsAre("1 got 1", "2 got 2"));
    heard.clear();
    send(3);
    send(4);
    frameUntilHeard(1);
    EXPECT_FALSE(server.isQuiet()) << "the second answer, which waited beside the first, comes in a later frame";
}

TEST_F(Messages, ABadPacketIsOneErrorAndTheNextIsHandled) {
    const std::pair<const char*, const char*> cases[] = {{"92 90", "19001: the packet is cut"},
                                                         {"92 90 90", "number"},
                                                         {"92 a178 05", "19001"},
                                                         {"05 a178", "19001: the reply holds no array or map"},
                                                         {"", "no array or map"}};
    for (const auto& [hex, error] : cases) {
        heard.clear();
        // The bad packet is pushed before the call is made, so it arrives first and fails call 1
        // with -2. The true answer to 1 then has no call to settle, and call 2 shows that later
        // packets are still read.
        server.pushPacket({Echo::command, SUCCESS, hex});
        send(1);
        game.wait(0.1);
        send(2);
        game.wait(0.1);
        EXPECT_THAT(game.takeErrors(), ElementsAre(HasSubstr(error)));
        EXPECT_THAT(heard, ElementsAre("1 failed -2", "2 got 2"));
    }
}

// An answer that is not delivered answers one request: the other, still owed its own, waits for it. The last case
// is one that the handler cannot read.
TEST_F(Messages, AnUndeliveredReplyFailsOnlyTheOldestCallWhileAnotherAnswerIsOwed) {
    replyHandlers().on<Echo>([](const Echo::Reply&) {});
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"05 a178", {"19001: the reply holds no array or map"}},
        {"90", {}},
        {"92 a178 05", {"19001: expected a record, found the text \"x\""}},
        {"92 90 90", {"19001: number: expected a number, found an array"}}};
    for (const auto& [hex, errors] : cases) {
        SCOPED_TRACE(hex);
        heard.clear();
        // Here the bad body takes the place of the answer to request 1 rather than coming in
        // addition to it. Call 2 would be content with any answer, but this one was never
        // delivered, so it stays for the answer to its own request.
        server.replyNextWithBody(Echo::command, hex);
        send(1);
        send(2);
        game.wait(0.2);
        EXPECT_EQ(game.takeErrors(), errors);
        EXPECT_THAT(heard, ElementsAre("1 failed -2", "2 got 2"));
    }
}

// Nothing waits for the first empty reply; the second fails the request that it answers.
TEST_F(Messages, AnEmptyReplyChangesNothingAndFailsWhatWaitsAndASparseReplyIsRead) {
    replyHandlers().on<Echo>(
        [&](const Echo::Reply& reply) { heard.push_back(fmt::format("handler {}", reply.number)); });
    const std::int64_t gold = qxdata::Currency().getGold();
    server.pushPacket({Echo::command, SUCCESS, "90"});
    game.wait(0.1);
    EXPECT_EQ(qxdata::Currency().getGold(), gold);

    // This empty reply fails call 1, yet the request still gets its true answer, which reaches the
    // handler as "handler 1". The packet of command 29999 leaves no entry, and the sparse one is
    // read as 9.
    server.pushPacket({Echo::command, SUCCESS, "90"});
    send(1);
    game.wait(0.2);
    server.pushPacket({29999, SUCCESS, "91 90"});
    server.pushPacket({Echo::command, SUCCESS, "83 01 90 02 09 05 00"});
    game.wait(0.2);
    EXPECT_THAT(heard, ElementsAre("1 failed -2", "handler 1", "handler 9"));
}

TEST_F(Messages, AfterADropOnlyTheLastHeldRequestOfACommandIsSentOnce) {
    send(1);
    // Request 1 is already out when the connection drops, while 2 and 3 are made with no server to
    // reach and are held. Request 3 pushes out 2, which fails at once with -1; 1 fails because its
    // answer can no longer come; only 3 is sent and answered.
    server.dropConnection();
    server.setReachable(false);
    server.forgetRequests();
    send(2);
    send(3);
    game.wait(1);
    EXPECT_THAT(server.requests(), IsEmpty());

    server.setReachable(true);
    // Moved while the connection is down, so a delta of 100 shows that the clock was set again
    // after the reconnection.
    server.local().clockOffset = 100;
    checkConnectAndTimeStamp();
    game.wait(1);
    EXPECT_EQ(server.requests().at(0).command, RECONNECT);
    EXPECT_TRUE(server.requests().at(0).needSession);
    EXPECT_THAT(heard, ElementsAre("2 failed -1", "1 failed -1", "3 got 3"));
    EXPECT_EQ(g_server_time_delta(), 100);

    // The record of requests was not cleared since the first reconnection, so a single [3] covers
    // both: the held request is not sent again after a second drop.
    server.dropConnection();
    checkConnectAndTimeStamp();
    game.wait(1);
    EXPECT_THAT(server.sent(Echo::command), ElementsAre(json("[3]")));
}

TEST_F(Messages, AReconnectionRefusedOrUnreadableStillSendsTheHeldRequestsOnce) {
    const std::pair<std::function<void()>, std::vector<std::string>> answers[] = {
        {[&] { server.refuseNext(RECONNECT, INTERN_ERROR); }, {}},
        {[&] { server.replyNextWithBody(RECONNECT, "05"); }, {"RECONNECT: the reply holds no array or map"}}};
    for (const auto& [answer, errors] : answers) {
        heard.clear();
        server.forgetRequests();
        server.dropConnection();
        // Queued after the drop, so that it meets the RECONNECT that follows. Request 4 must go
        // out whether that login is refused, which reports no error, or cannot be read, which
        // reports one.
        answer();
        send(4);
        game.wait(1);
        EXPECT_THAT(heard, ElementsAre("4 got 4"));
        server.dropConnection();
        checkConnectAndTimeStamp();
        game.wait(1);
        EXPECT_THAT(server.sent(Echo::command), ElementsAre(json("[4]")));
        EXPECT_EQ(game.takeErrors(), errors);
    }
}

TEST_F(Messages, TheHostLearnsOfTheRoleThroughTheAccountStatus) {
    game::Network::checkNetworkRoleExist();
    game.wait(0.1);
    EXPECT_EQ(deviceStore().getInteger("tmp_role_cnt"), 1);
    EXPECT_EQ(AccountStatusMgr().getStatus(), EStatus_CheckRoleFromServer);

    server.pushPacket({GET_USER_INFO, USER_ROLE_NOT_EXIST});
    game.wait(0.1);
    EXPECT_EQ(AccountStatusMgr().getStatus(), EStatus_NoRole);
    server.pushPacket({CREATE_ROLE, USER_ROLE_NICK_EXIST});
    game.wait(0.1);
    EXPECT_EQ(AccountStatusMgr().getStatus(), EStatus_CreateRoleFail);
}

TEST_F(Messages, TheUserInfoTravelsAsElevenPositions) {
    // Fields left unset still travel, as empty strings. The receiver knows a value by its position
    // alone, so leaving one out would shift all that follow it.
    sendMessage(CheckRoleExist{{.account = "a",
                                .platformName = "os",
                                .network = "wifi",
                                .platformFlag = "f",
                                .resourceVersion = 3,
                                .channelId = 4}});
    EXPECT_THAT(server.sent(CHECK_ROLE_EXIST),
                ElementsAre(json(R"(["a", "", "", "os", "", "wifi", "", "", "f", 3, 4])")));
}

TEST_F(Messages, TheSecondTimerTicksOnceHoweverOftenItIsStarted) {
    helper::Timer().start();
    helper::Timer().start();
    helper::Timer().addTimer("t", [&] { heard.push_back("first"); });
    helper::Timer().addTimer("t", [&] { heard.push_back("second"); });
    // At one tick a second, 2.5 seconds give two entries; a start that counted twice would give
    // more. Both are "first", since adding a timer under a name in use keeps the old callback, and
    // the two seconds after removeTimer add nothing.
    game.wait(2.5);
    helper::Timer().removeTimer("t");
    game.wait(2);
    EXPECT_THAT(heard, ElementsAre("first", "first"));
}
