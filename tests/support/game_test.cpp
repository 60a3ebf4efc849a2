/*
 * Launches the game against a local server for each test, and lets tests move its time on.
 */
#include "support/game_test.h"

#include "base/server_time.h"
#include "desktop/launch.h"
#include "localserver/server.h"
#include "player/base.h"
#include "routes/city.h"

namespace {

ServerControl& launchOn(const LaunchOptions& options) {
    // The reference returned outlives this pointer, so it holds only as long as the launched game
    // keeps the server.
    const auto server = std::make_shared<ServerControl>(openSocket(options));
    launch(options, server);
    return *server;
}

}  // namespace

LaunchOptions GameTest::optionsFor(const std::string& account) {
    return {
        .account = account, .seed = 1, .platform = "linux", .pastTutorial = true, .loadTables = installSampleTables};
}

LaunchOptions GameTest::developerOptions() {
    LaunchOptions options = optionsFor("stocked");
    options.developer = true;
    return options;
}

GameTest::GameTest(const std::string& account) : GameTest(optionsFor(account)) {}
// Drops the lines logged during the launch, so a test sees only its own.
GameTest::GameTest(const LaunchOptions& options) : server(launchOn(options)) { logLines.clear(); }

void GameTest::skipToNextDay() {
    // The server's offset and the client's time move by the same day, so the two stay in step.
    server.local().clockOffset += SECONDS_PER_DAY;
    setServerTime(getServerTime() + SECONDS_PER_DAY);
    game.wait(1);
}

void GameTest::expectBubbleWaitsForTheRedBag(const Node& speech) {
    const Rect bag = game.find<Node>("btn_redbag")->worldBox();
    ASSERT_TRUE(speech.findDescendant("root")->worldBox().intersects(bag)) << "the bag in the middle lies on it";
    EXPECT_EQ(speech.getOpacity(), 0);
    qxdata::Base().setMainCityState4RedBagRain(true);
    routes::city::updateRedBagRain();
    game.wait(0.5);
    EXPECT_EQ(speech.getOpacity(), 255);
}

void GameTest::passTime(double seconds) {
    constexpr double PLAYED = 60;
    // Of 600 seconds, 540 are slept and 60 played; 45 seconds are played in full, with a sleep of
    // 0.
    game.sleep(std::max(0.0, seconds - PLAYED));
    game.wait(std::min(seconds, PLAYED));
}
