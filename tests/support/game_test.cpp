#include "support/game_test.h"

#include "desktop/launch.h"

namespace {

ServerControl& launchOn(const std::string& account) {
    const LaunchOptions options{.account = account, .seed = 1, .loadTables = installSampleTables};
    const auto server = std::make_shared<ServerControl>(openSocket(options));
    launch(options, server);
    return *server;
}

}  // namespace

GameTest::GameTest(const std::string& account) : server(launchOn(account)) { logLines.clear(); }
