/*
 * Runs the developer's start-up, in which a catalogue of small tests and a test login come before
 * the game. The fixture starts the game with the developer options and opens a test of the
 * catalogue by name, and the login tests build on it. Much is checked through logLines, which
 * everything printed shares, so tests cut out the part they need. Servers and host functions are
 * replaced before the login opens or the list is asked.
 */
#include "base/error.h"
#include "desktop/login_road.h"
#include "desktop/options.h"
#include "driver/monkey.h"
#include "engine/audit.h"
#include "engine/director.h"
#include "features/dev/catalogue_layer.h"
#include "features/dev/login_layer.h"
#include "features/dev/select_server_layer.h"
#include "features/dev/server_list.h"
#include "features/dev/start_up.h"
#include "features/retired/catalogue.h"
#include "host/device_store.h"
#include "host/native_functions.h"
#include "protocol/session.h"
#include "support/game_test.h"
#include "ui/color_text.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DevStartUp : public GameTest {
protected:
    // The options go to the base constructor, so the game is already started with them when a test
    // begins.
    DevStartUp() : GameTest(developerOptions()) {}

    void openTest(std::string_view name) {
        // Goes back to the catalogue from whatever test is open, so calls can follow one another.
        game.key(Key::Escape);
        const auto tests = dev::devTests();
        // Buttons are numbered by a test's place in the list, so looking up the name keeps the
        // callers right when the order changes. An unknown name gives the index just past the last
        // test.
        const auto index = std::ranges::find(tests, name, &dev::DevTest::name) - tests.begin();
        const std::string button = fmt::format("btn_open[{}]", index);
        // The row may lie outside the visible part of the list, so it is brought into view before
        // the tap.
        game.scrollTo(button);
        game.tap(button);
    }
};

// It plays the catalogue and its tests first, and logs in by the test login when it walks home.
TEST_F(DevStartUp, AMonkeyPlaysTheStartUpAndEntersTheGameByTheTestLogin) {
    std::set<std::string> screens;
    runMonkey(game, server, {.steps = 160}, screens);
    // The walk may cross other screens, so only the start and the goal of the way are required.
    EXPECT_THAT(screens, testing::IsSupersetOf({"DevCatalogueLayer", "MainCityLayer"}));
}

// Copies from the first line equal to the given one up to the end. If there is none the result is
// empty, so callers check the size before they index.
std::vector<std::string> linesFrom(const std::vector<std::string>& lines, std::string_view first) {
    return {std::ranges::find(lines, first), lines.end()};
}

TEST_F(DevStartUp, PrintsTheTimeThenShowsTheColourTextAndAsksTheServerNothing) {
    EXPECT_TRUE(server.requests().empty());
    // Lines printed earlier are dropped, so that the rule found below belongs to this call.
    logLines.clear();
    dev::enter_scene();
    const std::string rule(22, '-');
    const auto lines = linesFrom(logLines, rule);
    // Four lines keep the last one apart from the rule, the time and the second rule before it.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], rule);
    EXPECT_THAT(lines[1], testing::MatchesRegex("[0-9]+"));
    EXPECT_EQ(lines.back(), "enter scene......1111");

    const auto* text = game.find<helper::ColorText>();
    ASSERT_TRUE(text);
    // A run with no colour of its own holds an empty optional, which differs from one given a
    // colour.
    std::vector<std::pair<std::string, std::optional<Color>>> runs;
    for (const TextRun& run : text->getRuns()) runs.emplace_back(run.text, run.color);
    EXPECT_THAT(runs, ElementsAre(std::pair{"showData.nextValueTip1", std::optional<Color>()},
                                  std::pair{"red area", std::optional(Color(255, 0, 0))},
                                  std::pair{"blue area", std::optional(Color(0, 255, 0))}));
    EXPECT_EQ(text->getContentSize(), Size(380, 30));
    EXPECT_THAT(auditScene(*director::runningScene()), IsEmpty());
}

TEST_F(DevStartUp, TheCatalogueOpensEveryTestAndTheBackKeyReturnsToIt) {
    game.tap("btn_catalogue");
    game.look("dev/catalogue");
    for (const dev::DevTest& test : dev::devTests()) {
        if (test.name == "test_time") continue;  // it only prints
        openTest(test.name);
        // An open test replaces the catalogue. The next openTest finds its button only if the back
        // key has returned there, so the loop checks both ways.
        EXPECT_TRUE(game.findAll<dev::DevCatalogueLayer>().empty()) << test.name;
    }
    game.key(Key::Escape);
    game.scrollTo("btn_open[16]");
    game.tap("btn_open[16]");
    // CatalogueLayer is a dialog, and another class than the DevCatalogueLayer it is opened from.
    EXPECT_TRUE(getDialog<CatalogueLayer>());
    game.tap("center.btn_close");
    openTest("test_ui_component");
    game.look("dev/server_row");
    EXPECT_THAT(logLines, testing::Contains("can not find srv with id: 100"));
}

TEST_F(DevStartUp, TheHarnessHookPrintsTheErrorBetweenRulesAndReportsNothing) {
    // Any write to the host's error log fails the test, so the error may reach only the printed
    // lines and the harness.
    NativeFunctions().writeErrorLog = [](std::string_view) { ADD_FAILURE() << "an error log was written"; };
    reportError(Error("the wrong card"));
    EXPECT_THAT(game.takeErrors(), testing::ElementsAre("the wrong card"));
    const auto lines = linesFrom(logLines, std::string(40, '-'));
    ASSERT_GE(lines.size(), 4u);
    // The message ends with a line break inside the same entry, so only its beginning is compared.
    EXPECT_THAT(lines[1], testing::StartsWith("SCRIPT ERROR: the wrong card\n"));
    EXPECT_EQ(lines.back(), std::string(40, '-'));
}

class TestLogin : public DevStartUp {
protected:
    void openLogin() { openTest("test_login_layer"); }
    std::string serverButton() { return game.textOf("btn_select.name_0"); }
};

TEST_F(TestLogin, NamesServerOneUntilARowIsChosenAndThenLogsInToThatRowsServer) {
    openLogin();
    EXPECT_EQ(serverButton(), "Đào Viên 1");
    // With no version code stored, the words stand alone with their trailing space.
    EXPECT_EQ(game.textOf("text_version"), "Phiên bản ");
    game.look("dev/test_login");

    game.tap("btn_select");
    game.look("dev/server_list");
    // The inner quotes pick the row by the text it shows and not by a node's name.
    game.tap("\"Đào Viên 3\"");
    EXPECT_FALSE(game.sees("static_panel_3"));
    EXPECT_EQ(serverButton(), "Đào Viên 3");
    EXPECT_EQ(serverList().get_cur_srv_id(), 3);

    game.tap("login");
    // The chosen row's id reaches the host as the current group, so the rest of the login goes to
    // that server.
    EXPECT_EQ(NativeFunctions().getCurrentGroupID(), 3);
    EXPECT_EQ(server.sent<CheckRoleExist>().size(), 1u);
    EXPECT_EQ(loginRoad().step(), LoginRoad::Step::InGame);
    EXPECT_FALSE(game.find<LoginLayer1>());
}

TEST_F(TestLogin, ClosingTheListKeepsTheServerAndTheVersionCodeFollowsTheWords) {
    // Stored before the login opens, so that its version line has the code to show.
    deviceStore().setString("current-version-code", "1.0.7");
    openLogin();
    EXPECT_EQ(game.textOf("text_version"), "Phiên bản 1.0.7");
    game.tap("btn_select");
    game.tap("dyn_image_2");
    EXPECT_FALSE(game.sees("static_panel_3"));
    EXPECT_EQ(serverButton(), "Đào Viên 1");
}

ServerRecord serverOf(int id, int level) { return {.id = id, .name = fmt::format("Khu {}", id), .level = level}; }

TEST_F(TestLogin, TheHostsServersReplaceTheBuiltInOnesAndOnlyThoseUpToLevelFourAreListed) {
    // Levels 4 and 5 stand on either side of the limit: server 1 is still listed and server 2 is
    // not.
    ServerConfig().setServers(
        {serverOf(1, 4), serverOf(2, 5), serverOf(3, 1), serverOf(4, 2), serverOf(5, 3), serverOf(6, 1)});
    // The host names server 4, so the button shows it before any row is chosen.
    NativeFunctions().getCurrentGroupID = [] { return 4; };
    openLogin();
    EXPECT_EQ(serverButton(), "Khu 4");
    game.tap("btn_select");
    const auto rows = game.findAll<ServerItemComponent>();
    std::vector<std::pair<int, Vec2>> slots;
    for (const ServerItemComponent* row : rows) slots.emplace_back(row->server_id, row->getPosition());
    // Rows stand two abreast, 300 apart, and each line is 70 lower. The server left out leaves no
    // gap: 3 moves up beside 1, and 6 starts the third line alone.
    EXPECT_THAT(slots,
                ElementsAre(std::pair{1, Vec2(30, 300)}, std::pair{3, Vec2(330, 300)}, std::pair{4, Vec2(30, 230)},
                            std::pair{5, Vec2(330, 230)}, std::pair{6, Vec2(30, 160)}));
}

TEST_F(TestLogin, AnUnknownHostIdFallsBackToServerOneAndTheLastOfTwinIdsWins) {
    // The two records with id 2 differ in name, which shows which of them the lookup returns.
    ServerConfig().setServers({serverOf(1, 1), serverOf(2, 1), {.id = 2, .name = "Khu mới", .level = 1}});
    NativeFunctions().getCurrentGroupID = [] { return 9; };
    EXPECT_EQ(serverList().get_cur_srv_id(), 1);
    EXPECT_EQ(serverList().get_srv_by_id(2)->name, "Khu mới");
    // An id that no server has gives an empty result and one line in the log.
    EXPECT_FALSE(serverList().get_srv_by_id(7));
    EXPECT_THAT(logLines, testing::Contains("can not find srv with id: 7"));
}

TEST(DeveloperOptions, ATestThatTheHostMayRunImpliesTheDeveloperStartUp) {
    std::vector<std::string> words = {"drive", "--developer-test", "test_wushen_node"};
    // The pointers lead into the strings of words, which must therefore stay unchanged until the
    // options are parsed.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    const LaunchOptions options = parseOptions("", static_cast<int>(argv.size()), argv.data());
    // The words hold no switch for the developer start-up itself, so it can only follow from the
    // named test.
    EXPECT_TRUE(options.developer);
    EXPECT_EQ(options.developerTest, "test_wushen_node");
}

}  // namespace
