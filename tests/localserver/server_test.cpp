/*
 * Drives the local server in process: a fixture adds made-up commands to a server that saves its
 * accounts in a temporary folder, sends packed requests through a connection and compares the
 * frames, the balances and the files that result. Building server and connection anew over the
 * same folder plays a restart, on which the tests of saving, damage and recovery rest. The clock
 * is a variable that the tests move forward by hand. Later tests put a listener before the same
 * server and reach it over loopback TCP; it works only while it is polled, so their waiting loops
 * poll it.
 */
#include "localserver/server.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "base/files.h"
#include "base/json.h"
#include "desktop/sockets.h"
#include "driver/server_control.h"
#include "localserver/account.h"
#include "localserver/listener.h"
#include "localserver/mail.h"
#include "player/heros.h"
#include "protocol/account.h"
#include "protocol/arena.h"
#include "protocol/codec.h"
#include "protocol/market.h"
#include "protocol/pet.h"
#include "protocol/session.h"
#include "protocol/user_info.h"
#include "support/fresh_state.h"
#include "tables/heroes.h"
#include "tables/settings.h"

using namespace localserver;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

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

// Goes up by one with each answered Trade, so the number in the next reply tells which copy of the
// account a server loaded: a copy with one trade answers 2, a lost one answers 1.
struct Ledger {
    static constexpr const char* savedAs = "ledger";
    int trades = 0;
    FIELDS(trades)
};

// No request saves it.
struct Tally {
    static constexpr const char* savedAs = "tally";
    // Not zero, so that a default written to the file can be told from an empty value.
    int count = 4;
    FIELDS(count)
};

class LocalServer : public WithTables {
protected:
    LocalServer() { restart(); }

    void restart(bool inBackground = false) {
        // The connection was built from the server, so it goes first. The old server must be gone
        // before the new one loads the folder, since letting go of it finishes the writes still
        // waiting in the background.
        connection.reset();
        server.reset();
        server.emplace(ServerOptions{.veteran = true, .save = folder.path(), .saveInBackground = inBackground});
        // Handlers belong to the server object, so each restart registers them again.
        server->on<Trade>([](Session& s, const Trade& trade) {
            s.push<Traded>();
            // The push and the gains come before the costs, so that a payment refused at the end
            // leaves something to undo.
            s.grant(trade.gains);
            s.pay(trade.costs);
        });
        // The reply carries the count with this trade in it, so the first trade of an empty ledger
        // answers 1.
        server->after<Trade>(
            [](Session& s, const Trade&, Trade::Reply& reply) { reply.trades = ++s.data<Ledger>().trades; });
        server->onDayChange([](Session& s) { s.data<Ledger>() = {}; });
        connection.emplace(*server);
    }

    // Empties the queue, so that one step's frames are not taken for the next one's. Taking frames
    // also brings what has come due by the clock: the tests of the day change and of errands move
    // the time and call this without a request.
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

    // The reply's body is the base block followed by the count, hence index 1. The reply is the
    // last frame because the Traded push goes out ahead of it.
    int tradeAndCount() { return unpackBody(ask(Trade{}).back().body).array().at(1).toInteger(); }

    std::int64_t count(int type, int id = 0) {
        std::int64_t held = 0;
        connection->transact([&](Session& s) { held = s.count(type, id); });
        return held;
    }

    // Members are destroyed in reverse order: the connection, then the server, which may still be
    // writing, and last the folder that it writes in.
    TemporaryFolder folder;
    std::optional<Server> server;
    std::optional<Connection> connection;
};

auto isFrame(Command command, ResponseCode code = SUCCESS) {
    return testing::AllOf(testing::Field(&WireFrame::command, command), testing::Field(&WireFrame::code, code));
}

}  // namespace

TEST_F(LocalServer, PushesComeFirstAndEveryPacketHasTheTrueBalances) {
    // The push is made before the 5 gold are paid, yet its base block must already show the gold
    // without them: both frames carry the balances as they stand at the end of the request.
    const Value base = Value::Array{count(ITEM_GOLD) - 5, count(ITEM_DIAMOND), count(ITEM_ENERGY), TEST_START_TIME};
    const auto frames = ask(Trade{.costs = {{ITEM_GOLD, 1001, 5}}});
    ASSERT_THAT(frames, ElementsAre(isFrame(Traded::command), isFrame(Trade::command)));
    EXPECT_EQ(unpackBody(frames[0].body), Value(Value::Array{base}));
    EXPECT_EQ(unpackBody(frames[1].body), Value(Value::Array{base, 1}));
}

// The login reply starts the game's record of the player afresh, so what was pushed in answering it follows it.
TEST_F(LocalServer, TheLoginReplyComesBeforeWhatItsAnswerPushed) {
    server->after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { s.push<Traded>(); });
    const auto frames = ask(GetUserInfo{});
    ASSERT_FALSE(frames.empty());
    EXPECT_THAT(frames.front(), isFrame(GET_USER_INFO));
    EXPECT_THAT(frames, testing::Contains(isFrame(Traded::command)));
}

TEST_F(LocalServer, ARefusalUndoesEverything) {
    const std::int64_t gold = count(ITEM_GOLD);
    // Three ways for the payment to fail: too few diamonds, an item that is not held, and a
    // negative amount, which would otherwise be a gift.
    const std::pair<ItemTriple, ResponseCode> cases[] = {{{ITEM_DIAMOND, 0, 1'000'000'000}, NOT_ENOUGH_RMB},
                                                         {{ITEM_EXP_DRINK, 2999, 1}, NOT_ENOUGH_FUNCTIONAL_ITEM},
                                                         {{ITEM_GOLD, 0, -1}, PARAMETER_ERROR}};
    for (const auto& [cost, code] : cases) {
        // The refusal must be the sole frame, so the Traded push made before the payment is
        // dropped with the 9 gold.
        EXPECT_THAT(ask(Trade{{{ITEM_GOLD, 0, 9}}, {cost}}), ElementsAre(isFrame(Trade::command, code)));
    }
    EXPECT_EQ(count(ITEM_GOLD), gold);
}

TEST_F(LocalServer, NothingGoesUnanswered) {
    EXPECT_THAT(ask(Traded{}), ElementsAre(isFrame(Traded::command, COMMAND_NOT_SUPPORTED)));
    EXPECT_THAT(logLines, ElementsAre(HasSubstr("19002")));
    // Neither body can be decoded as a Trade, and each must still bring an answer, as a client
    // waits for one.
    for (const char* hex : {"93", "91 a178"}) {
        connection->receive({.command = Trade::command, .body = hexToBytes(hex)});
        EXPECT_THAT(takeFrames(), ElementsAre(isFrame(Trade::command, PARAMETER_ERROR)));
    }
}

TEST_F(LocalServer, ANewAccountMustCreateItsRoleFirst) {
    // Without the veteran option the account has no role, so the login is refused until one is
    // created.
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
    // The same connection moves to another account here. Its name would lead out of the folder if
    // it were used as it is, so the file name has the dots and the slash escaped.
    ask(CheckRoleExist{{.account = "../other"}});
    EXPECT_EQ(tradeAndCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "%2e%2e%2fother.json"));
    restart();
    EXPECT_EQ(count(ITEM_EXP_DRINK, 2999), 3);
    // The new connection is on the default account again, whose first trade was the one that
    // gained the drinks; the other account's trade is not counted.
    EXPECT_EQ(tradeAndCount(), 2);

    // At this point the file holds two trades and its last copy one, so falling back to the copy
    // makes the next trade the second again.
    writeFileAtomically(folder.path() / "player.json", "{");
    restart();
    EXPECT_EQ(tradeAndCount(), 2) << "from the last good copy";
    EXPECT_EQ(readFile(folder.path() / "player.json.damaged"), "{");
}

TEST_F(LocalServer, SavedInTheBackgroundEveryAnsweredChangeIsInTheFileOnceTheServerLetsGo) {
    restart(true);
    for (int trade = 1; trade <= 40; ++trade) ASSERT_EQ(tradeAndCount(), trade);
    // Letting the server go brings trade 40 into the file, however many writes were skipped on the
    // way. The single trade after it then moves that file to the last copy, which is why 40 is
    // certain there.
    restart(true);
    EXPECT_EQ(tradeAndCount(), 41);
    connection.reset();
    server.reset();
    EXPECT_EQ(readAccountFile(folder.path() / "player.json").at("ledger"), Value(Value::Map{{"trades", 41}}));
    EXPECT_EQ(readAccountFile(folder.path() / "player.json.last").at("ledger"), Value(Value::Map{{"trades", 40}}))
        << "the last copy written, whichever were overtaken";
}

TEST_F(LocalServer, AChangeThatCouldNotBeSavedInTheBackgroundFailsTheNextRequest) {
    restart(true);
    EXPECT_EQ(tradeAndCount(), 1);
    // Waits for the background write, so that the directory below is neither made too early for
    // the first write nor removed too late for the last.
    const auto finishWriting = [this] { server->account(DEFAULT_ACCOUNT)->finishWriting(); };
    finishWriting();
    // A directory under the temporary file's name keeps the writer from opening that file.
    std::filesystem::create_directory(folder.path() / "player.json.new");  // where the next write begins
    EXPECT_EQ(tradeAndCount(), 2) << "answered before its write";
    finishWriting();
    // The failed write of trade 2 shows up at this request, which is refused and not counted.
    // Trade 2 stays in memory, so once the way is clear the next one answers 3.
    EXPECT_THAT(ask(Trade{}), ElementsAre(isFrame(Trade::command, INTERN_ERROR)));
    EXPECT_THAT(logLines, Contains(HasSubstr("player.json: cannot be written")));
    std::filesystem::remove(folder.path() / "player.json.new");
    EXPECT_EQ(tradeAndCount(), 3) << "the answered trade is saved with the next";
    restart(true);
    EXPECT_EQ(tradeAndCount(), 4);
}

TEST_F(LocalServer, ARequestThatOnlyReadsWritesNothing) {
    tradeAndCount();
    tradeAndCount();
    const auto file = folder.path() / "player.json", last = folder.path() / "player.json.last";
    // The last copy is compared too: writing the same content again would leave the file alike but
    // move it over the copy, which still has one trade.
    const std::string written = readFile(file), kept = readFile(last);
    ask(GetPvpAttackTeam{});
    ask(CheckRoleExist{});
    connection->transact([](Session& s) { EXPECT_EQ(s.read<Ledger>().trades, 2); });
    EXPECT_EQ(readFile(file), written);
    EXPECT_EQ(readFile(last), kept) << "not even written again";
    EXPECT_EQ(tradeAndCount(), 3);
    EXPECT_EQ(readFile(last), written);
}

// Whatever a request reads, the file holds each area it opened as it holds it now, as it always has.
TEST_F(LocalServer, ARecordInAnOlderFormOrNoneIsSavedInThePresentFormByTheFirstRequestThatReadsIt) {
    tradeAndCount();
    connection.reset();
    server.reset();
    const auto file = folder.path() / "player.json";
    Account::Areas areas = readAccountFile(file);
    // The number stands as a text, which the decoder accepts as 5. The file is written with
    // accountFileContent so that it loads as a good one.
    areas["ledger"] = Value::Map{{"trades", "5"}};
    writeFileAtomically(file, accountFileContent(areas));
    restart();
    ask(CheckRoleExist{});
    EXPECT_EQ(readAccountFile(file).at("ledger"), Value(Value::Map{{"trades", "5"}})) << "not opened";
    // Reading opens both areas: the ledger's 5 and the tally's default 4 make 9. That alone must
    // save the ledger with a number and add the tally, which the file did not have.
    connection->transact([](Session& s) { EXPECT_EQ(s.read<Ledger>().trades + s.read<Tally>().count, 9); });
    EXPECT_EQ(readAccountFile(file).at("ledger"), Value(Value::Map{{"trades", 5}}));
    EXPECT_EQ(readAccountFile(file).at("tally"), Value(Value::Map{{"count", 4}}));
}

TEST_F(LocalServer, ARequestSeesItsChangesWhereverItReadTheAreaAndARefusalLeavesThemNowhere) {
    EXPECT_EQ(tradeAndCount(), 1);
    connection->transact([](Session& s) {
        // The reference is taken before the change and must show it afterwards, so read and data
        // have to give the same object within a session.
        const Ledger& seen = s.read<Ledger>();
        s.data<Ledger>().trades = 7;
        EXPECT_EQ(seen.trades, 7);
    });
    const auto refused = [](Session& s) {
        s.data<Ledger>().trades = 100;
        refuse(PARAMETER_ERROR);
    };
    // Called directly, transact passes the refusal on as an exception rather than as a reply
    // frame. The 100 is dropped with it, so the next trade counts on from 7 to 8.
    EXPECT_THROW(connection->transact(refused), Refusal);
    EXPECT_EQ(tradeAndCount(), 8);
}

TEST_F(LocalServer, ATextThatIsNotUtf8OrTooLongChangesNothing) {
    Server fresh({.save = folder.path()});
    Connection line(fresh);
    const auto codeOf = [&](Command command, const Value& array) {
        line.receive({.command = command, .body = packValue(array)});
        ResponseCode code = SUCCESS;
        while (auto frame = line.takeFrame()) code = frame->code;
        return code;
    };
    // A byte of 0x80 can only continue a character in UTF-8, so this is a megabyte of strays after
    // two good letters.
    const std::string stray = "ab" + std::string(1 << 20, '\x80');
    // The first two names are not UTF-8; the third is, but has 1001 letters.
    for (const std::string& name : {std::string("ab\xff\xfe\xfd\xfc"), "abcdef" + stray, std::string(1001, 'a')}) {
        EXPECT_EQ(codeOf(CREATE_ROLE, Value::Array{name, 1}), PARAMETER_ERROR);
        EXPECT_EQ(codeOf(CHECK_NICK_CORRECT, Value::Array{name}), PARAMETER_ERROR);
    }
    // Keys of a map are texts as well, so a malformed one must be refused even where no map is
    // expected.
    const Value badKey = Value::Map{{Value("\xc0\xaf"), Value(1)}};
    EXPECT_EQ(codeOf(CHECK_NICK_CORRECT, Value::Array{badKey}), PARAMETER_ERROR);
    EXPECT_EQ(codeOf(CHECK_ROLE_EXIST, Value::Array{"\xe1\xbb"}), PARAMETER_ERROR);
    EXPECT_EQ(codeOf(CHECK_ROLE_EXIST, Value::Array{}), SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.json")) << "no role was made";

    EXPECT_EQ(ask(RenamePet{6, "ab\xff"}).back().code, PARAMETER_ERROR);
    EXPECT_EQ(ask(RenamePet{6, "ab" + stray}).back().code, PARAMETER_ERROR);
    // A bad pet name that had reached the file would show up now, as an account that cannot be
    // loaded and is set aside as damaged.
    restart();
    EXPECT_EQ(tradeAndCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.json.damaged"));
}

TEST_F(LocalServer, AnAccountOfTheLongestNameInAnyLettersHasAFileOfItsOwn) {
    std::string longest;
    // One letter of four bytes: the limit counts letters, so this name is four times as long in
    // bytes as the one of x's and is still accepted.
    for (int letter = 0; letter < LONGEST_ACCOUNT; ++letter) longest += "\xf0\x9f\x8d\x91";
    for (const std::string& id : {longest, longest.substr(4) + "a", std::string(LONGEST_ACCOUNT, 'x')}) {
        EXPECT_EQ(ask(CheckRoleExist{{.account = id}}).back().code, SUCCESS);
        // 255 bytes is the usual limit of a file name on Linux, which such a name would exceed if
        // its bytes were merely escaped.
        EXPECT_LE(accountFileName(id).size(), 255u);
        EXPECT_TRUE(std::filesystem::exists(folder.path() / accountFileName(id)));
    }
    // Both have the same number of letters and share all but the first and the last, so a file
    // name made by cutting the account name short could make them collide.
    EXPECT_NE(accountFileName(longest), accountFileName(longest.substr(4) + "a"));
    EXPECT_EQ(ask(CheckRoleExist{{.account = longest + "a"}}).back().code, PARAMETER_ERROR);
}

TEST_F(LocalServer, TheServerMakesABoundedNumberOfRolesAnHourAndForgetsTheAccountsWithout) {
    Server fresh({});
    const auto create = [&](const std::string& account) {
        Connection line(fresh);
        line.receive(
            {.command = CHECK_ROLE_EXIST, .body = packValue(encodeBody(CheckRoleExist{{.account = account}}))});
        line.receive({.command = CREATE_ROLE, .body = packValue(encodeBody(CreateRole{"Triệu Tử Long", LEAD_MALE}))});
        ResponseCode code = SUCCESS;
        while (auto frame = line.takeFrame()) code = frame->code;
        return code;
    };
    for (std::size_t role = 0; role < MAX_NEW_ROLES; ++role) ASSERT_EQ(create(fmt::format("a{}", role)), SUCCESS);
    EXPECT_EQ(create("one too many"), LIST_IS_FULL);
    // An account with a role is told so even while the hour's list is full, and the answer shows
    // that it was not forgotten.
    EXPECT_EQ(create("a0"), ALREADY_DONE) << "the roles made are kept";
    // One second short of an hour the roles still count; at the full hour they no longer do.
    now += SECONDS_PER_HOUR - 1;
    EXPECT_EQ(create("still too many"), LIST_IS_FULL);
    now += 1;
    EXPECT_EQ(create("an hour later"), SUCCESS) << "the roles of the hour before no longer count";
    // These accounts have no role, and there are more of them than the server holds at once. Each
    // must be let in, so earlier ones without a role have to make room.
    for (std::size_t name = 0; name < MAX_ACCOUNTS_HELD + 10; ++name) {
        Connection line(fresh);
        line.receive({.command = CHECK_ROLE_EXIST,
                      .body = packValue(encodeBody(CheckRoleExist{{.account = fmt::format("b{}", name)}}))});
        EXPECT_EQ(line.takeFrame()->code, SUCCESS);
    }
}

// What was wrong with an account, as the player hears of it at the next login.
class DamagedAccount : public LocalServer {
protected:
    std::vector<std::string> mailsAfterLogin() {
        // The damage is told by mail at login, so the login comes before the mailbox is read.
        ask(GetUserInfo{});
        std::vector<std::string> mails;
        connection->transact([&](Session& s) {
            for (const MailModel& mail : s.data<MailBox>().mails) mails.push_back(mail.m_strContent);
        });
        return mails;
    }

    std::filesystem::path file() const { return folder.path() / "player.json"; }

    // An account saved afresh, whose last good copy has one trade.
    void tradeTwiceAfresh() {
        // Leaves two trades in the file and one in its last copy. After a restart the next trade
        // then answers 2 if the copy was used and 3 if the file was.
        std::filesystem::remove_all(folder.path());
        restart();
        tradeAndCount();
        tradeAndCount();
    }
};

TEST_F(DamagedAccount, EveryDamageFallsBackToTheLastGoodCopyAndIsToldOf) {
    // Changes an area and writes the whole record out again, so the file is in order and just the
    // area's content is wrong. The other damages work on the raw text.
    const auto edited = [](const std::function<void(Account::Areas&)>& edit) {
        return [edit](const std::string& content) {
            Account::Areas areas = readAccountText(content, "test");
            edit(areas);
            return accountFileContent(areas);
        };
    };
    // Cuts out the value of "areas", leaving the record without its head. The key with its colon
    // has 8 characters and the closing brace is the ninth to go: in {"areas":{}} the key is found
    // at 1, so 12 - 1 - 9 = 2 characters are taken from 9 on, which gives {}.
    const auto bareRecord = [](const std::string& content) {
        return content.substr(content.find(R"("areas":)") + 8, content.size() - content.find(R"("areas":)") - 9);
    };
    const std::pair<const char*, std::function<std::string(const std::string&)>> damages[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut in half", [](const std::string& content) { return content.substr(0, content.size() / 2); }},
        {"last byte cut", [](const std::string& content) { return content.substr(0, content.size() - 1); }},
        {"random", [](const std::string& content) { return std::string(content.size(), '\x9c'); }},
        {"a bit flipped in a number",
         [](std::string content) {
             // The key with its colon has 9 characters, so this is the digit after it. Flipping
             // the lowest bit turns the 2 into a 3, which is still well-formed JSON; only a check
             // over the content can notice it.
             content[content.find(R"("trades":)") + 9] ^= 1;
             return content;
         }},
        {"a bit flipped in the head",
         [](std::string content) {
             content[3] ^= 4;
             return content;
         }},
        {"a wrong type", edited([](Account::Areas& areas) {
             areas["ledger"] = Value::Map{{"trades", "oops"}};
         })},
        {"a role of null", edited([](Account::Areas& areas) { areas["role"] = Value(); })},
        {"an area taken out",
         [](std::string content) {
             // The ledger holds a single number, so the first closing brace ends it. The 2 takes
             // in that brace and the comma after it, so the remaining text still parses.
             const std::size_t from = content.find(R"("ledger":)");
             return content.erase(from, content.find('}', from) - from + 2);
         }},
        {"an area of the wrong type in a file without a digest",
         [&](const std::string& content) {
             return bareRecord(edited([](Account::Areas& areas) {
                 areas["ledger"] = Value::Map{{"trades", Value::Array{}}};
             })(content));
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        tradeTwiceAfresh();
        const std::string damaged = damage(readFile(file()));
        writeFileAtomically(file(), damaged);
        restart();
        EXPECT_EQ(tradeAndCount(), 2) << "the last good copy had one trade";
        EXPECT_THAT(mailsAfterLogin(), Contains(HasSubstr(file().string())));
        EXPECT_THAT(logLines, Contains(HasSubstr("local server: account")));
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().string().find(".damaged") != std::string::npos) kept.push_back(entry.path());
        }
        // The damaged file is set aside once, under a single name.
        ASSERT_EQ(kept.size(), 1u);
        // A damaged area is found when it is read, after the file may have been written again.
        const std::size_t ledger = damaged.find(R"("ledger":)");
        // Without a ledger in the text the copy set aside must match byte for byte; otherwise just
        // the ledger's part is compared, which at 30 characters covers "ledger":{"trades":"oops"}
        // with its 26.
        if (ledger == std::string::npos)
            EXPECT_EQ(readFile(kept[0]), damaged);
        else
            EXPECT_THAT(readFile(kept[0]), HasSubstr(damaged.substr(ledger, 30)));
        // Otherwise the log line of one damage would satisfy the check for the next.
        logLines.clear();
    }
}

// Well-formed but impossible: no login could load it, so it is damage as a wrong type is.
TEST_F(DamagedAccount, AnImpossibleRoleOrHeroListFallsBackToTheLastGoodCopy) {
    using Edit = std::function<void(Value&)>;
    // Returns a reference into the map, so assigning to it edits the account in place. A missing
    // key ends in fail, so that a field renamed elsewhere cannot turn a damage into a harmless
    // addition.
    const auto at = [](Value& map, std::string_view key) -> Value& {
        for (Value::Entry& entry : map.map())
            if (entry.key.isText() && entry.key.text() == key) return entry.value;
        fail("no {}", key);
    };
    const std::pair<const char*, std::pair<const char*, Edit>> damages[] = {
        {"a team level no table has", {"role", [&](Value& role) { at(role, "level") = 1'000'000'000; }}},
        {"a team level of -1", {"role", [&](Value& role) { at(role, "level") = -1; }}},
        {"a VIP level no table has", {"role", [&](Value& role) { at(role, "vipLevel") = 99; }}},
        {"no heroes", {"heroes", [&](Value& heroes) { at(heroes, "heroes") = Value::Map(); }}},
        {"a colour no frame is",
         {"heroes", [&](Value& heroes) { at(at(at(heroes, "heroes"), "10"), "m_iColor") = 999; }}},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        tradeTwiceAfresh();
        Account::Areas areas = readAccountText(readFile(file()), "test");
        damage.second(areas.at(damage.first));
        writeFileAtomically(file(), accountFileContent(areas));
        restart();
        EXPECT_EQ(ask(GetUserInfo{}).back().code, SUCCESS);
        // The mail must quote the name of the damaged area, such as "role".
        EXPECT_THAT(mailsAfterLogin(), Contains(HasSubstr(fmt::format("\"{}\"", damage.first))));
        logLines.clear();
    }
}

TEST_F(DamagedAccount, WithNoGoodCopyLeftTheAccountStartsOverButSaysSo) {
    tradeAndCount();
    tradeAndCount();
    // Two trades were needed for the last copy to exist; now both files are spoiled, and the count
    // starts again from 1.
    writeFileAtomically(file(), "garbage");
    writeFileAtomically(folder.path() / "player.json.last", "");
    restart();
    EXPECT_EQ(tradeAndCount(), 1);
    // The Vietnamese words mean "start over".
    EXPECT_THAT(mailsAfterLogin(), Contains(HasSubstr("bắt đầu lại")));
    EXPECT_EQ(readFile(folder.path() / "player.json.damaged"), "garbage");
    EXPECT_EQ(readFile(folder.path() / "player.json.last.damaged"), "");
}

// Heroes that no copy could give back would leave the account without its lead hero, which no login takes.
TEST_F(DamagedAccount, HeroesStartedAfreshHoldTheLeadHeroAgain) {
    tradeAndCount();
    Account::Areas areas = readAccountFile(file());
    ASSERT_TRUE(areas.contains("heroes"));
    areas["heroes"] = Value::Map{{"heroes", "oops"}};
    writeFileAtomically(file(), accountFileContent(areas));
    // With the copy gone, nothing can give the heroes area back.
    std::filesystem::remove(folder.path() / "player.json.last");
    restart();
    const std::vector<WireFrame> frames = ask(GetUserInfo{});
    const auto login = std::ranges::find(frames, GET_USER_INFO, &WireFrame::command);
    ASSERT_NE(login, frames.end());
    Value::Array body = unpackBody(login->body).array();
    body.erase(body.begin());  // the base block
    const auto reply = decodeBody<GetUserInfo::Reply>(Value(body), GET_USER_INFO);
    EXPECT_TRUE(HerosData::holdsLead(reply.heroes));
    // The line-up has to fit the renewed heroes, so it holds the lead alone.
    EXPECT_EQ(reply.landTeam, LineUp{LEAD_MALE_CARD});
    EXPECT_THAT(mailsAfterLogin(), Contains(HasSubstr("bắt đầu lại")));
}

TEST_F(DamagedAccount, AWriteCutBetweenItsStepsLeavesTheLastGoodCopy) {
    tradeAndCount();
    tradeAndCount();
    // Stands for a write that stopped after the old file had become the last copy and before the
    // new one took its place. The copy has one trade, so the next is the second, and as nothing
    // was damaged no mail names the file.
    std::filesystem::remove(file());
    restart();
    EXPECT_EQ(tradeAndCount(), 2);
    EXPECT_THAT(mailsAfterLogin(), Not(Contains(HasSubstr(file().string()))));
}

TEST_F(LocalServer, EnergyComesBackUpToItsCapFromTheMomentItFellBelow) {
    const auto& config = tables::_defaultconfig().config;
    const std::int64_t before = count(ITEM_ENERGY);
    // Time that passes before the energy is spent must not count towards regaining it.
    now += 1000;
    ask(Trade{.costs = {{ITEM_ENERGY, 0, before}}});
    // Two and a half periods give 2 energy, and the half left over is kept: half a period more
    // makes the third.
    now += 2.5 * config.energy_speed;
    EXPECT_EQ(count(ITEM_ENERGY), 2);
    now += 0.5 * config.energy_speed;
    EXPECT_EQ(count(ITEM_ENERGY), 3);
    server->adjustRegain([](Session&, RegainRule& rule) { rule.cap = 10; });
    // A hundred periods would bring 103, but the adjusted cap stops it at 10.
    now += 100 * config.energy_speed;
    EXPECT_EQ(count(ITEM_ENERGY), 10);
}

TEST_F(LocalServer, ALevelIsLeftOnlyWhenItsExperienceIsExceeded) {
    connection->transact([](Session& s) {
        const int level = s.role().level;
        const std::int64_t energy = s.count(ITEM_ENERGY);
        // Fills the level exactly. If it takes 100 and the role has 30, the 70 granted leave it at
        // 100 on the same level; one more makes 101, which is the next level with 1 over.
        s.grant({ITEM_TEAM_EXP, 0, tables::_userExp(level)->exp_value - s.role().exp});
        EXPECT_EQ(s.role().level, level);
        s.grant({ITEM_TEAM_EXP, 0, 1});
        EXPECT_EQ(s.role().level, level + 1);
        EXPECT_EQ(s.role().exp, 1);
        EXPECT_EQ(s.count(ITEM_ENERGY), energy + tables::_userExp(level)->add_stamina);
    });
}

TEST_F(LocalServer, TheDayChangeResetsAreasAndIsPushedOnlyToAPlayerWhoIsIn) {
    tradeAndCount();
    now += SECONDS_PER_DAY;
    // The player has not logged in on this connection, so the reply comes alone, yet the ledger
    // was reset: the next trade is the first.
    EXPECT_THAT(ask(CheckRoleExist{}), ElementsAre(isFrame(CHECK_ROLE_EXIST)));
    EXPECT_EQ(tradeAndCount(), 1);

    // Reconnecting counts as being in, so the next day change is pushed without a request, and
    // just once.
    ask(ReconnectRequest{});
    now += SECONDS_PER_DAY;
    EXPECT_THAT(takeFrames(), testing::Contains(isFrame(DAY_REFRESH_EVENT)));
    EXPECT_THAT(takeFrames(), IsEmpty());
    EXPECT_EQ(tradeAndCount(), 1);
}

TEST_F(LocalServer, AnErrandRunsWhenItIsDue) {
    // The errand gets a session of its own, since the one that ordered it has ended when the time
    // comes.
    connection->transact([](Session& s) { s.later(3, [](Session& then) { then.push<Traded>(); }); });
    EXPECT_THAT(takeFrames(), IsEmpty());
    now += 3;
    EXPECT_THAT(takeFrames(), ElementsAre(isFrame(Traded::command)));
}

// The goods were drawn anew at their hour while the player still saw the old ones.
TEST_F(LocalServer, APurchaseTakesTheGoodsAsLastListedThoughTheirHourToBeDrawnAnewHasPassed) {
    const auto answerTo = [&](Command command, std::string body) {
        connection->receive({.command = command, .body = std::move(body)});
        const std::vector<WireFrame> frames = takeFrames();
        const auto answer = std::ranges::find(frames, command, &WireFrame::command);
        EXPECT_NE(answer, frames.end());
        EXPECT_EQ(answer->code, SUCCESS);
        return unpackBody(answer->body);
    };
    const Value listed = answerTo(GET_BLACK_MARKET_INFO, "\x90").array().at(1);
    now += 12 * 3600;
    for (int position = 1; position <= std::ssize(listed.array()); ++position) {
        // Positions count from 1 and the list from 0. Each purchase must name the item listed at
        // that place before the twelve hours passed, not one drawn since.
        const Value bought = answerTo(BUY_BLACK_MARKET_ITEM, packValue(Value::Array{position}));
        EXPECT_EQ(toJson(bought.array().at(2)), toJson(listed.array().at(position - 1).array().at(0))) << position;
    }
}

TEST_F(LocalServer, ATcpClientNoticesARestartAndConnectsAgain) {
    // Port 0 lets the system pick a free one, which the address below then keeps, so that the
    // second listener can be opened where the client looks for it.
    std::optional<Listener> listener(std::in_place, *server, "127.0.0.1:0");
    const std::string address = fmt::format("127.0.0.1:{}", listener->port());
    TcpSocket socket(address);
    const auto soon = [&](const std::function<bool()>& condition) {
        // The listener runs in this thread, so it is polled between the looks at the condition,
        // about a millisecond apart and for some two seconds at most.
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

TEST_F(LocalServer, ARefusalMadeUpForAServerOverTcpReachesTheGameInsteadOfTheServer) {
    Listener listener(*server, "127.0.0.1:0");
    ServerControl control(std::make_shared<TcpSocket>(fmt::format("127.0.0.1:{}", listener.port())));
    ASSERT_TRUE(control.resetSocket());
    control.refuseNext(SYNC_SERVER_TIMESTAMP, INTERN_ERROR);
    control.sendOnePacketByData(SYNC_SERVER_TIMESTAMP, "\x90", false);
    const std::optional<Packet> refusal = control.getOnePacket();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->command, SYNC_SERVER_TIMESTAMP);
    EXPECT_EQ(refusal->code, INTERN_ERROR);
    // Gives the server time to answer, so that silence afterwards means the request was not sent
    // on.
    for (int tries = 0; tries < 50; ++tries, usleep(1000)) listener.poll();
    EXPECT_FALSE(control.getOnePacket());  // the server never heard of it
}

TEST_F(LocalServer, AGameOverTcpWaitsForTheAnswerOfAServerHoweverSlow) {
    Listener listener(*server, "127.0.0.1:0");
    ServerControl control(std::make_shared<TcpSocket>(fmt::format("127.0.0.1:{}", listener.port())));
    ASSERT_TRUE(control.resetSocket());
    // Read by the server's thread while this one sets it. That thread alone polls the listener as
    // long as it runs, since this one is held up waiting for the answer.
    std::atomic<bool> answered = false;
    // Slower than a game may ever count on: a sanitized server on a loaded machine.
    std::thread slowServer([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        while (!answered) {
            listener.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    control.sendOnePacketByData(SYNC_SERVER_TIMESTAMP, "\x90", false);
    const std::optional<Packet> answer = control.getOnePacket();
    // The thread is stopped and joined before the assertion, which leaves the function when it
    // fails: destroying a thread that was not joined would end the whole program.
    answered = true;
    slowServer.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->command, SYNC_SERVER_TIMESTAMP);
}

TEST_F(LocalServer, AServerOverTcpThatNeverAnswersIsAnErrorRatherThanASilence) {
    Listener listener(*server, "127.0.0.1:0");
    ServerControl control(std::make_shared<TcpSocket>(fmt::format("127.0.0.1:{}", listener.port())));
    ASSERT_TRUE(control.resetSocket());
    // With no patience, and with nobody polling the listener, the wait runs out at once, and the
    // error names the command left waiting.
    control.setRemotePatience(std::chrono::seconds(0));
    EXPECT_THAT([&] { control.sendOnePacketByData(SYNC_SERVER_TIMESTAMP, "\x90", false); },
                testing::ThrowsMessage<std::exception>(HasSubstr("has not answered SYNC_SERVER_TIMESTAMP")));
}

namespace {

// A client of raw bytes, which may do what no game does.
class RawClient {
public:
    explicit RawClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        // The system completes the connection before the listener accepts it, so tests wait for
        // clientCount before they rely on the client being known.
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // A copy would close the same socket a second time.
    RawClient(const RawClient&) = delete;
    ~RawClient() { ::close(socket_); }

    // Without MSG_NOSIGNAL, writing to a connection that the server has closed would kill the test
    // by SIGPIPE.
    bool send(std::string_view bytes) { return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0; }

    // Whether the server has closed its end: a read that ends, rather than one that would wait.
    bool isClosed() {
        char byte = 0;
        while (true) {
            const ssize_t count = ::recv(socket_, &byte, 1, MSG_DONTWAIT);
            if (count > 0) continue;
            // A read of 0 bytes is an orderly close, and EAGAIN means open with nothing to read.
            // Other errors, such as a reset, count as closed; bytes that do arrive are skipped.
            return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

    bool connected_ = false;

private:
    int socket_;
};

class Limits : public LocalServer {
protected:
    void open(ListenerLimits limits) {
        listener.emplace(*server, "127.0.0.1:0", limits);
        address = fmt::format("127.0.0.1:{}", listener->port());
    }

    // Polls until the condition holds or the time is up, however slowly a loaded machine runs the loop.
    bool soon(const std::function<bool()>& condition, std::chrono::milliseconds within = std::chrono::seconds(2)) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        // Polls and looks at least once, even if the time is already up.
        do {
            listener->poll();
            if (condition()) return true;
            usleep(1000);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    // A well-behaved client is answered.
    bool isServed(TcpSocket& socket) {
        socket.sendOnePacketByData(SYNC_SERVER_TIMESTAMP, "\x90", false);
        return soon([&] { return socket.getOnePacket().value_or(Packet{}).command == SYNC_SERVER_TIMESTAMP; });
    }

    // Belongs to the derived class, so it is destroyed before the server it listens for.
    std::optional<Listener> listener;
    std::string address;
};

}  // namespace

TEST_F(Limits, AtTheCapTheClientSilentForLongestGivesWayToANewcomer) {
    open({.connections = 3});
    RawClient idlest(listener->port());
    EXPECT_TRUE(soon([&] { return listener->clientCount() == 1; }));
    // Sets the two silent clients apart in time, so that the first is clearly the one silent for
    // longest.
    usleep(20'000);
    RawClient idle(listener->port());
    TcpSocket game(address);
    ASSERT_TRUE(game.resetSocket());
    EXPECT_TRUE(soon([&] { return listener->clientCount() == 3; }));
    EXPECT_TRUE(isServed(game));
    // A fourth client at a cap of 3. The game has just been served, so the first raw client has to
    // go, and the count stays at 3.
    RawClient late(listener->port());
    EXPECT_TRUE(soon([&] { return idlest.isClosed(); }));
    EXPECT_FALSE(idle.isClosed());
    EXPECT_FALSE(late.isClosed());
    EXPECT_EQ(listener->clientCount(), 3u);
    EXPECT_TRUE(isServed(game));
}

TEST_F(Limits, AClientSlowToFinishAFrameOrSilentForLongIsLetGo) {
    using std::chrono::seconds;
    // The well-behaved client must not go idle while a loaded machine stalls this thread, so idleness takes longer.
    open({.idle = seconds(3), .partFrame = seconds(1)});
    RawClient slow(listener->port()), silent(listener->port());
    TcpSocket game(address);
    ASSERT_TRUE(game.resetSocket());
    // At a byte every 0.2 s this frame would take some 11 s to be whole.
    const std::string frame = frameBytes({.command = SYNC_SERVER_TIMESTAMP, .body = std::string(48, '\x90')});
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    for (; !slow.isClosed() && sent < frame.size(); ++sent) {
        slow.send(frame.substr(sent, 1));
        // The condition is never met, so this just keeps the listener polled for the 200 ms
        // between two bytes.
        soon([] { return false; }, std::chrono::milliseconds(200));
        // The game asks something on each round, which keeps it from going idle while the slow
        // client is timed.
        EXPECT_TRUE(isServed(game));
    }
    const auto held = std::chrono::steady_clock::now() - start;
    EXPECT_LT(sent, frame.size()) << "let go before its frame was whole, though a byte came every 0.2 s";
    EXPECT_GE(held, seconds(1));
    EXPECT_LT(held, seconds(5));
    // The silent client has sent no byte, so the 3 s of idleness apply to it and not the 1 s for
    // an unfinished frame.
    EXPECT_TRUE(soon([&] { return silent.isClosed(); }, seconds(6)));
}

// Past a length that is too long, no frame is where it says: the connection closes, and the client connects again.
TEST_F(Limits, AFrameLongerThanARequestClosesTheConnection) {
    open({.longestRequest = 1024});
    TcpSocket game(address);
    ASSERT_TRUE(game.resetSocket());
    game.sendOnePacketByData(GET_USER_MAIL, std::string(4096, '\x90'), false);
    EXPECT_TRUE(soon([&] { return game.getSocketState() == SOCKETSTAT_DISCONNECTED; }));
    EXPECT_THAT(logLines, Contains(HasSubstr("too long")));
    // The server and its listener go on, so the same client can connect again and be served.
    ASSERT_TRUE(game.resetSocket());
    EXPECT_TRUE(isServed(game));
}

TEST_F(Limits, AReplyLongerThanAPacketClosesTheClientsConnection) {
    open({});
    // This acceptor plays the server that sends the long reply; the listener was opened just
    // because soon polls it.
    TcpAcceptor acceptor("127.0.0.1:0");
    TcpSocket game(fmt::format("127.0.0.1:{}", acceptor.port()));
    ASSERT_TRUE(game.resetSocket());
    std::unique_ptr<TcpLink> link;
    ASSERT_TRUE(soon([&] { return (link = acceptor.accept()) != nullptr; }));
    link->send({.command = GET_USER_MAIL, .body = std::string(MAX_BODY_SIZE + 1, '\x90')});
    link->send({.command = SYNC_SERVER_TIMESTAMP, .body = "\x90"});
    EXPECT_TRUE(soon([&] {
        link->isOpen();
        guarded([&] { game.getOnePacket(); });
        return game.getSocketState() == SOCKETSTAT_DISCONNECTED;
    }));
    EXPECT_THAT(logLines, Contains(HasSubstr("too long")));
}

TEST_F(LocalServer, AMailboxKeepsItsNewestMailsWithinWhatOneListCarries) {
    connection->transact([](Session& s) {
        // The texts count from 0, so with 50 too many the mails 0 to 49 are dropped and the list
        // runs from 50 to MOST_MAILS + 49.
        for (std::size_t mail = 0; mail < MOST_MAILS + 50; ++mail) addMail(s, "Thư", fmt::format("{}", mail));
    });
    const auto listed = [&] {
        // The first item is the base block, which is not part of the reply's own fields and is
        // left out before decoding.
        const Value::Array whole = unpackBody(ask(GetUserMail{}).back().body).array();
        return decodeBody<GetUserMail::Reply>(Value::Array(whole.begin() + 1, whole.end()), GET_USER_MAIL)
            .m_stUserMailVec;
    };
    ASSERT_EQ(listed().size(), MOST_MAILS);
    EXPECT_EQ(listed().back().m_strContent, fmt::format("{}", MOST_MAILS + 49));
    EXPECT_EQ(listed().front().m_strContent, "50");
    // One filled before the bound is brought within it when it is listed.
    connection->transact([](Session& s) {
        MailBox& box = s.data<MailBox>();
        // Puts 1000 copies of the oldest mail in front without addMail, which would have kept the
        // bound.
        box.mails.insert(box.mails.begin(), 1000, box.mails.front());
    });
    EXPECT_EQ(listed().size(), MOST_MAILS);
}
