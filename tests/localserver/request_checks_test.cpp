/*
 * Sends requests that cannot be granted to a veteran's account and checks that each gets its
 * refusal code while the guild, hero and wallet areas encode to the same value before and after.
 * The bad requests are rows of a table, and each row runs as a test of its own with a new server
 * and connection. A separate test opens an untimed gift pack by the same request path, then
 * decodes the saved area to see that no opening time was stored.
 */
#include "base/json.h"
#include "localserver/account.h"
#include "localserver/connection.h"
#include "localserver/guild.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "protocol/bag.h"
#include "protocol/codec.h"
#include "support/fresh_state.h"
#include "tables/heroes.h"
#include "tables/items.h"

using namespace localserver;

namespace {

// A request that names what the player has not, or a place that is not there, is refused and changes nothing.
struct BadRequest {
    const char* name;
    Command command;
    // May hold the word NOT_RECRUITED, which the test replaces with a card id, as the cards that
    // the veteran lacks are known only once his account exists.
    const char* body;  // JSON
    ResponseCode code;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const BadRequest& request, std::ostream* out) { *out << request.name; }

class RequestChecks : public WithTables, public testing::WithParamInterface<BadRequest> {
protected:
    // The code of the answer.
    ResponseCode ask(Command command, const Value& body) {
        connection.receive({.command = command, .body = packValue(body)});
        ResponseCode code = SUCCESS;
        while (const auto frame = connection.takeFrame()) {
            // Pushes share the queue with the answer, so frames of other commands are passed over.
            // A request left unanswered would yield SUCCESS, which no row expects.
            if (frame->command == command) code = frame->code;
        }
        return code;
    }

    Value saved() {
        Value areas = Value::Map();
        connection.transact([&](Session& s) {
            areas = Value::Array{encode(s.read<GuildHall>(), Keyed::ByName),
                                 encode(s.read<HeroRoster>(), Keyed::ByName), encode(s.read<Wallet>(), Keyed::ByName)};
        });
        return areas;
    }

    // The connection is built from the server, so the server is declared first and destroyed last.
    Server server{ServerOptions{.veteran = true}};
    Connection connection{server};
};

// A card of the tables that the veteran has not recruited.
int cardNotRecruited(Connection& connection) {
    int found = 0;
    connection.transact([&](Session& s) {
        for (const auto& [id, card] : card_xml_all_data())
            if (!found && !isRecruited(s, id)) found = id;
    });
    return found;
}

}  // namespace

TEST_P(RequestChecks, AreRefusedAndChangeNothing) {
    const BadRequest& request = GetParam();
    std::string body = request.body;
    // 13 is the length of NOT_RECRUITED: with card 37, "[2, NOT_RECRUITED]" becomes "[2, 37]".
    if (const auto at = body.find("NOT_RECRUITED"); at != body.npos)
        body.replace(at, 13, std::to_string(cardNotRecruited(connection)));
    const Value before = saved();
    EXPECT_EQ(ask(request.command, parseJson(body, request.name)), request.code) << body;
    EXPECT_EQ(saved(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestChecks,
    testing::Values(
        BadRequest{"GuildBossResultWithoutItsFight", FIGHT_GUILD_COPY_RESULT, "[]", FIGHT_LEVEL_NOT_RECORD},
        BadRequest{"GuildBossResultOfAnotherBoss", FIGHT_GUILD_COPY_RESULT, "[99, 1000]", FIGHT_LEVEL_NOT_RECORD},
        BadRequest{"BusyLordTaskWithAnUnknownHero", IBUSY_PAIQIAN_REQ, "[2, 2]", PARAMETER_ERROR},
        BadRequest{"BusyLordTaskWithAHeroNotRecruited", IBUSY_PAIQIAN_REQ, "[2, NOT_RECRUITED]", PARAMETER_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a timed pack that the player received has an opening time saved, whatever pack a request opens.
struct SavedOpeningTimes {
    std::map<int, Timestamp> openTimes;
    FIELDS(openTimes)
};

using SavedPacks = WithTables;

TEST_F(SavedPacks, OpeningAPackSavesNoOpeningTimeForIt) {
    Server server{ServerOptions{.veteran = true}};
    Connection connection{server};
    const auto untimed = std::ranges::find_if(itemTables().gift_package_xml.items, [](const auto& entry) {
        return !entry.second.desc.isTimed() && entry.second.desc.level <= 1;
    });
    ASSERT_NE(untimed, itemTables().gift_package_xml.items.end());
    const int id = untimed->first;
    std::int64_t held = 0;
    // The count is read before the grant, with the coming pack added: a player with 2 has held =
    // 3, and opening one must bring him back to 2.
    connection.transact([&](Session& s) { held = s.count(ITEM_GIFT_PACK, id) + 1, s.grant({ITEM_GIFT_PACK, id, 1}); });
    connection.receive({.command = OPEN_GIFT_PACKAGE, .body = packValue(encodeBody(OpenGiftPackage{id}))});
    while (const auto frame = connection.takeFrame()) {
        if (frame->command == OPEN_GIFT_PACKAGE) {
            EXPECT_EQ(frame->code, SUCCESS);
        }
    }
    connection.transact([&](Session& s) {
        EXPECT_EQ(s.count(ITEM_GIFT_PACK, id), held - 1) << "the pack was opened";
        const auto saved = decode<SavedOpeningTimes>(s.account().area("timed_packs"), "timed_packs");
        EXPECT_FALSE(saved.openTimes.contains(id));
    });
}
