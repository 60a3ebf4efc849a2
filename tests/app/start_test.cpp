#include "app/start.h"

#include <thread>

#include "base/files.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "desktop/options.h"
#include "driver/script.h"
#include "host/native_functions.h"
#include "localserver/server.h"
#include "net/network.h"
#include "player/stage_context.h"
#include "routes/ui.h"
#include "support/game_test.h"
#include "tables/friends.h"
#include "ui/ui_manager.h"

using testing::HasSubstr;

using StartUp = FreshState;
using StartedGame = GameTest;

TEST_F(StartUp, TheSeedIsTheTimeReadBackwards) {
    now = 1800456789;
    startGame(installSampleTables);
    EXPECT_EQ(gameRandom().real(), Random(987654).real());
}

TEST_F(StartUp, APlayersStartNamesNoSteps) {
    startGame(installSampleTables);
    EXPECT_THAT(logLines, testing::Not(testing::Contains(HasSubstr("start: "))));
}

TEST_F(StartUp, TheDebugLogNamesEachStep) {
    setDebugStatus(true);
    startGame(installSampleTables);
    EXPECT_THAT(logLines, testing::IsSupersetOf({"start: reply handlers", "start: tables", "start: done"}));
}

TEST_F(StartUp, AFailingStepIsReportedWithItsTraceAndThrownOn) {
    std::vector<std::string> reports;
    NativeFunctions().writeErrorLog = [&](std::string_view report) { reports.emplace_back(report); };
    EXPECT_EQ(errorOf([] { startGame([] { fail("no tables"); }); }), "no tables");
    const std::string rule(78, '-');
    EXPECT_THAT(reports,
                testing::ElementsAre(testing::AllOf(testing::StartsWith(rule + "\n"), HasSubstr("no tables"),
                                                    HasSubstr("start_test.cpp"), testing::EndsWith("\n" + rule))));
}

// A player's start reads the tables, the art's rules and the picture files, and opens the libraries, on threads of
// their own beside its first frames.
class PlayersStart : public GameTest {
protected:
    PlayersStart() : GameTest(withTablesReadAside()) {}

    static LaunchOptions withTablesReadAside() {
        LaunchOptions options = optionsFor("veteran");
        options.loadTables = {};
        return options;
    }
};

TEST_F(PlayersStart, WhatItReadsAsideIsThereWhenTheCityOpens) {
    game.login();
    EXPECT_TRUE(helper::UIManager::checkUISceneExist());
    game.look("start/city_read_aside");
}

// The login's progress lines are the debug log's, like the start's: a player's terminal stays quiet.
TEST_F(StartedGame, APlayersLoginPrintsNothing) {
    game.login();
    EXPECT_THAT(logLines, testing::IsEmpty());
}

TEST_F(StartedGame, AReloadStartsAfreshAndRepliesStillArrive) {
    g_stageData().mode = 2;
    setServerTime(TEST_START_TIME + 5);
    resetMainAddFile();
    EXPECT_EQ(g_stageData().mode, 1);
    EXPECT_EQ(g_server_time_delta(), 0);
    EXPECT_EQ(textByKey("alert_ok"), "Xác nhận");

    server.local().clockOffset = 60;
    checkConnectAndTimeStamp();
    game.wait(0.1);
    EXPECT_EQ(g_server_time_delta(), 60);
}

TEST_F(StartedGame, AScriptSeesRequestsAndMakesUpPackets) {
    const auto run = [&](const std::string& lines) {
        std::istringstream script(lines);
        std::ostringstream out;
        runScript(game, script, out, &server);
        return out.str();
    };
    run("reply SYNC_SERVER_TIMESTAMP 0 [1000]");
    checkConnectAndTimeStamp();
    EXPECT_EQ(json(run("wait 0.1\nrequests")), json(R"([["SYNC_SERVER_TIMESTAMP", []]])"));
    EXPECT_EQ(getServerTime(), 1000);
    run("push 10049 [2000]");
    EXPECT_EQ(getServerTime(), 2000);
    EXPECT_THAT(errorOf([&] { run("push NO_SUCH []"); }), HasSubstr("NO_SUCH"));
}

namespace {

// A table of the resource folder, and what it is told as.
struct Damage {
    const char* file;
    const char* content;
    const char* error;
};

const Damage DAMAGES[] = {
    {"xml/friend_xml.json", R"({"friend": {"intimate": [{"intimacy": []}]}})",
     "xml/friend_xml.json: friend: intimate: [1]: intimacy: expected a number, found an array"},
    {"xml/card_xml.json", R"({"card_data": {}})",
     "xml/card_xml.json: card_data: [10]: there is no card of this lead hero"},
};

struct DamagedResources {
    explicit DamagedResources(const Damage& damage) : table(folder.path() / damage.file) {
        writeFileAtomically(table, damage.content);
    }

    TemporaryFolder folder;
    std::filesystem::path table;
};

// The game started on it as a player starts it, with its tables read beside the first frames.
class DamagedTable : public testing::WithParamInterface<Damage>, public DamagedResources, public GameTest {
protected:
    DamagedTable()
        : DamagedResources(GetParam()),
          GameTest(LaunchOptions{.account = "veteran", .res = folder.path(), .seed = 1, .platform = "linux"}) {}

    // The tables are read beside the first frames, in real time.
    void waitForTheNotice() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!routes::ui::isSingleDialogOpen() && std::chrono::steady_clock::now() < deadline) {
            game.wait(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

}  // namespace

// The player and the log are told the file, the record and the field; a lookup says the same, and once the repair
// has the table back, the game reads it.
TEST_P(DamagedTable, IsNamedToThePlayerAndEveryLookupUntilTheResourcesAreRead) {
    const std::string where = GetParam().error;
    waitForTheNotice();
    EXPECT_THAT(game.texts(), testing::Contains(HasSubstr(where)));
    EXPECT_THAT(logLines, testing::Contains(where));
    game.look("start/damaged_table");
    EXPECT_EQ(errorOf([] { tables::installIfRead(false); }), where);
    game.takeErrors();

    game.tap("Button_3");
    game.tap("btn_enter");
    EXPECT_THAT(game.texts(), testing::Contains(HasSubstr(where))) << "the login is not tried";
    EXPECT_THAT(server.requests(), testing::IsEmpty());
    game.tap("Button_3");

    std::filesystem::remove(table);
    resetMainAddFile();
    EXPECT_EQ(get_friend_grade_data().at(1).intimacy, 100);
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedTable, testing::ValuesIn(DAMAGES));
