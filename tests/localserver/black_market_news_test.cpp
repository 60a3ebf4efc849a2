#include "localserver/connection.h"
#include "localserver/server.h"
#include "protocol/codec.h"
#include "protocol/fight.h"
#include "protocol/market.h"
#include "protocol/user_info.h"
#include "support/fresh_state.h"
#include "tables/settings.h"

using namespace localserver;

namespace {

constexpr int STAGE = 1;
constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t NOON = TEST_START_TIME;  // the restock hours are 8, 12, 18 and 21

// The veteran wins a stage now and then; the black market's merchant comes after some of the wins.
class BlackMarketNews : public WithTables {
protected:
    BlackMarketNews() : server(ServerOptions{.veteran = true}), connection(server) { ask(GetUserInfo{}); }

    template <class Request>
    std::vector<WireFrame> ask(const Request& request) {
        connection.receive({.command = request.command, .body = packValue(encodeBody(request))});
        std::vector<WireFrame> frames;
        while (auto frame = connection.takeFrame()) frames.push_back(*frame);
        return frames;
    }

    // The opening time that the merchant announced after the win, if he came.
    std::optional<std::int64_t> winAt(std::int64_t time) {
        now = static_cast<double>(time);
        ask(FightLevel{.levelId = STAGE});
        for (const WireFrame& frame : ask(StageResult{.levelId = STAGE})) {
            if (frame.command != NOTIFY_OPEN_BLACK_MARKET) continue;
            Value::Array body = unpackBody(frame.body).array();
            body.erase(body.begin());  // the base block
            return decodeBody<NotifyOpenBlackMarket::Reply>(Value(body), NOTIFY_OPEN_BLACK_MARKET).openTime;
        }
        return std::nullopt;
    }

    std::int64_t openTimeAtLogin() {
        const std::vector<WireFrame> frames = ask(GetUserInfo{});
        const auto login = std::ranges::find(frames, GET_USER_INFO, &WireFrame::command);
        Value::Array body = unpackBody(login->body).array();
        body.erase(body.begin());
        return decodeBody<GetUserInfo::Reply>(Value(body), GET_USER_INFO).avatar.m_iBlackMarketOpenTime;
    }

    // At the level's first point, so that a win does not carry him over it.
    void setLevel(int level) {
        connection.transact([level](Session& s) {
            s.role().level = level;
            s.role().exp = 0;
        });
    }

    Server server;
    Connection connection;
};

}  // namespace

// He comes once after each restock, on the first win after it, and never twice for one restock: four times a day at
// the most, however many stages are won.
TEST_F(BlackMarketNews, TheMerchantComesOnceForEachRestock) {
    struct Win {
        std::int64_t at;
        std::optional<std::int64_t> announced;
    };
    const std::array wins{
        Win{NOON, NOON},
        Win{NOON + 60, std::nullopt},
        Win{NOON + 6 * HOUR - 1, std::nullopt},
        Win{NOON + 6 * HOUR, NOON + 6 * HOUR},
        Win{NOON + 9 * HOUR + 30 * 60, NOON + 9 * HOUR},
        Win{NOON + 12 * HOUR, std::nullopt},  // midnight: the restock of 21:00 still stands
        Win{NOON + 20 * HOUR - 1, std::nullopt},
        Win{NOON + 22 * HOUR, NOON + 20 * HOUR},
    };
    for (const Win& win : wins) EXPECT_EQ(winAt(win.at), win.announced) << (win.at - NOON) / 60 << " minutes past noon";
    EXPECT_EQ(openTimeAtLogin(), NOON + 20 * HOUR) << "a new login still knows the restock he announced";
}

// Players below his level are left to their first chapters; he comes to them once they reach it.
TEST_F(BlackMarketNews, TheMerchantWaitsForHisLevel) {
    EXPECT_EQ(openTimeAtLogin(), 0);
    setLevel(9);
    EXPECT_EQ(winAt(NOON), std::nullopt);
    EXPECT_EQ(openTimeAtLogin(), 0);
    setLevel(10);
    EXPECT_EQ(winAt(NOON + HOUR), NOON);
}
