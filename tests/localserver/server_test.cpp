#include "localserver/server.h"

#include "base/files.h"
#include "desktop/sockets.h"
#include "localserver/listener.h"
#include "protocol/codec.h"
#include "protocol/session.h"
#include "support/fresh_state.h"
#include "tables/heroes.h"
#include "tables/settings.h"

using namespace localserver;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// No feature has these commands.
struct Trade {
    static constexpr auto command = static_cast<Command>(19001);
    ItemTriples gains, costs;
    FIELDS(gains, costs)

    struct Reply {
        int trades = 0;
        FIELDS(trades)
    };
};

struct Traded {
    static constexpr auto command = static_cast<Command>(19002);
};

struct Ledger {
    static constexpr const char* savedAs = "ledger";
    int trades = 0;
    FIELDS(trades)
};

class LocalServer : public WithTables {
protected:
    LocalServer() { restart(); }

    void restart() {
        connection.reset();
        server.emplace(ServerOptions{.veteran = true, .save = folder.path()});
        server->on<Trade>([](Session& s, const Trade& trade) {
            s.push<Traded>();
            s.grant(trade.gains);
            s.pay(trade.costs);
        });
        server->after<Trade>(
            [](Session& s, const Trade&, Trade::Reply& reply) { reply.trades = ++s.data<Ledger>().trades; });
        server->onDayChange([](Session& s) { s.data<Ledger>() = {}; });
        connection.emplace(*server);
    }

    std::vector<WireFrame> takeFrames() {
        std::vector<WireFrame> frames;
        while (auto frame = connection->takeFrame()) frames.push_back(*frame);
        return frames;
    }

    template <class Request>
    std::vector<WireFrame> ask(const Request& request) {
        connection->receive({.command = request.command, .body = packValue(encodeBody(request))});
        return takeFrames();
    }

    int tradeAndCount() { return unpackBody(ask(Trade{}).back().body).array().at(1).toInteger(); }

    std::int64_t count(int type, int id = 0) {
        std::int64_t held = 0;
        connection->transact([&](Session& s) { held = s.count(type, id); });
        return held;
    }

    TemporaryFolder folder;
    std::optional<Server> server;
    std::optional<Connection> connection;
};

auto isFrame(Command command, ResponseCode code = SUCCESS) {
    return testing::AllOf(testing::Field(&WireFrame::command, command), testing::Field(&WireFrame::code, code));
}

}  // namespace

TEST_F(LocalServer, PushesComeFirstAndEveryPacketHasTheTrueBalances) {
    const Value base = Value::Array{count(ITEM_GOLD) - 5, count(ITEM_DIAMOND), count(ITEM_ENERGY), TEST_START_TIME};
    const auto frames = ask(Trade{.costs = {{ITEM_GOLD, 1001, 5}}});
    ASSERT_THAT(frames, ElementsAre(isFrame(Traded::command), isFrame(Trade::command)));
    EXPECT_EQ(unpackBody(frames[0].body), Value(Value::Array{base}));
    EXPECT_EQ(unpackBody(frames[1].body), Value(Value::Array{base, 1}));
}

TEST_F(LocalServer, ARefusalUndoesEverything) {
    const std::int64_t gold = count(ITEM_GOLD);
    const std::pair<ItemTriple, ResponseCode> cases[] = {{{ITEM_DIAMOND, 0, 1'000'000'000}, NOT_ENOUGH_RMB},
                                                         {{ITEM_EXP_DRINK, 2999, 1}, NOT_ENOUGH_FUNCTIONAL_ITEM},
                                                         {{ITEM_GOLD, 0, -1}, PARAMETER_ERROR}};
    for (const auto& [cost, code] : cases) {
        EXPECT_THAT(ask(Trade{{{ITEM_GOLD, 0, 9}}, {cost}}), ElementsAre(isFrame(Trade::command, code)));
    }
    EXPECT_EQ(count(ITEM_GOLD), gold);
}

TEST_F(LocalServer, NothingGoesUnanswered) {
    EXPECT_THAT(ask(Traded{}), ElementsAre(isFrame(Traded::command, COMMAND_NOT_SUPPORTED)));
    EXPECT_THAT(logLines, ElementsAre(HasSubstr("19002")));
    for (const char* hex : {"93", "91 a178"}) {
        connection->receive({.command = Trade::command, .body = hexToBytes(hex)});
        EXPECT_THAT(takeFrames(), ElementsAre(isFrame(Trade::command, PARAMETER_ERROR)));
    }
}

TEST_F(LocalServer, ANewAccountMustCreateItsRoleFirst) {
    Server fresh({});
    Connection line(fresh);
    line.receive({GET_USER_INFO});
    EXPECT_EQ(line.takeFrame()->code, USER_ROLE_NOT_EXIST);
    line.transact([](Session& s) { s.createRole("Tử Long", true); });
    line.receive({CHECK_ROLE_EXIST});
    EXPECT_EQ(unpackBody(line.takeFrame()->body).array().at(1), Value(1));
}

TEST_F(LocalServer, EachAccountOutlivesTheServerInItsOwnFile) {
    ask(Trade{.gains = {{ITEM_EXP_DRINK, 2999, 3}}});
    ask(CheckRoleExist{{.account = "../other"}});
    EXPECT_EQ(tradeAndCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "%2e%2e%2fother.json"));
    restart();
    EXPECT_EQ(count(ITEM_EXP_DRINK, 2999), 3);
    EXPECT_EQ(tradeAndCount(), 2);

    writeFileAtomically(folder.path() / "player.json", "{");
    restart();
    EXPECT_EQ(tradeAndCount(), 1);
    EXPECT_EQ(readFile(folder.path() / "player.json.damaged"), "{");
}

TEST_F(LocalServer, EnergyComesBackUpToItsCapFromTheMomentItFellBelow) {
    const auto& config = _defaultconfig().config;
    const std::int64_t before = count(ITEM_ENERGY);
    now += 1000;
    ask(Trade{.costs = {{ITEM_ENERGY, 0, before}}});
    now += 2.5 * config.energy_speed;
    EXPECT_EQ(count(ITEM_ENERGY), 2);
    now += 0.5 * config.energy_speed;
    EXPECT_EQ(count(ITEM_ENERGY), 3);
    server->adjustRegain([](Session&, RegainRule& rule) { rule.cap = 10; });
    now += 100 * config.energy_speed;
    EXPECT_EQ(count(ITEM_ENERGY), 10);
}

TEST_F(LocalServer, ALevelIsLeftOnlyWhenItsExperienceIsExceeded) {
    connection->transact([](Session& s) {
        const int level = s.role().level;
        const std::int64_t energy = s.count(ITEM_ENERGY);
        s.grant({ITEM_TEAM_EXP, 0, _userExp(level)->exp_value - s.role().exp});
        EXPECT_EQ(s.role().level, level);
        s.grant({ITEM_TEAM_EXP, 0, 1});
        EXPECT_EQ(s.role().level, level + 1);
        EXPECT_EQ(s.role().exp, 1);
        EXPECT_EQ(s.count(ITEM_ENERGY), energy + _userExp(level)->add_stamina);
    });
}

TEST_F(LocalServer, TheDayChangeResetsAreasAndIsPushedOnlyToAPlayerWhoIsIn) {
    tradeAndCount();
    now += SECONDS_PER_DAY;
    EXPECT_THAT(ask(CheckRoleExist{}), ElementsAre(isFrame(CHECK_ROLE_EXIST)));
    EXPECT_EQ(tradeAndCount(), 1);

    ask(ReconnectRequest{});
    now += SECONDS_PER_DAY;
    EXPECT_THAT(takeFrames(), testing::Contains(isFrame(DAY_REFRESH_EVENT)));
    EXPECT_THAT(takeFrames(), IsEmpty());
    EXPECT_EQ(tradeAndCount(), 1);
}

TEST_F(LocalServer, AnErrandRunsWhenItIsDue) {
    connection->transact([](Session& s) { s.later(3, [](Session& then) { then.push<Traded>(); }); });
    EXPECT_THAT(takeFrames(), IsEmpty());
    now += 3;
    EXPECT_THAT(takeFrames(), ElementsAre(isFrame(Traded::command)));
}

TEST_F(LocalServer, ATcpClientNoticesARestartAndConnectsAgain) {
    std::optional<Listener> listener(std::in_place, *server, "127.0.0.1:0");
    const std::string address = fmt::format("127.0.0.1:{}", listener->port());
    TcpSocket socket(address);
    const auto soon = [&](const std::function<bool()>& condition) {
        for (int tries = 0; tries < 2000; ++tries, usleep(1000)) {
            if (listener) listener->poll();
            if (condition()) return true;
        }
        return false;
    };
    const auto isAnswered = [&] {
        socket.sendOnePacketByData(SYNC_SERVER_TIMESTAMP, "\x90", false);
        return soon([&] { return socket.getOnePacket().value_or(Packet{}).command == SYNC_SERVER_TIMESTAMP; });
    };

    ASSERT_TRUE(socket.resetSocket());
    EXPECT_TRUE(isAnswered());
    listener.reset();
    EXPECT_TRUE(soon([&] { return socket.getSocketState() == SOCKETSTAT_DISCONNECTED; }));
    EXPECT_FALSE(socket.resetSocket());
    listener.emplace(*server, address);
    ASSERT_TRUE(socket.resetSocket());
    EXPECT_TRUE(isAnswered());
}
