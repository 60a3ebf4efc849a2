#pragma once

#include "driver/server_control.h"
#include "support/scene_test.h"

struct LaunchOptions;

// The whole game, started as the desktop host starts it, on the sample tables and the local server.
class GameTest : public DrivenTest {
protected:
    // Or "new", an account without a role.
    explicit GameTest(const std::string& account = "veteran");
    explicit GameTest(const LaunchOptions& options);

    // What the first constructor launches with: no phone, so no intro and no SDKs.
    static LaunchOptions optionsFor(const std::string& account);

    // Moves the server's clock on by a day at once, and lets the day change arrive.
    void skipToNextDay();

    ServerControl& server;
};
