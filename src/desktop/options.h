#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/geometry.h"

struct LaunchOptions {
    std::string account = "new";         // or "veteran", or "stocked": a veteran with plenty to claim
    std::filesystem::path save;          // holds the device store and the local server's data
    std::filesystem::path res;           // searched before the game's own resources
    std::filesystem::path keptPictures;  // keeps the pictures drawn for later runs; empty for none
    std::string server;                  // HOST:PORT; empty for the built-in one
    Size size{960, 640};                 // of the window, in pixels
    std::optional<std::int64_t> time;
    std::optional<std::uint64_t> seed;
    bool debug = false;
    std::string platform = "ios";  // what the host says it runs on
    bool tv = false;
    bool review = false;
    bool tutorial = false;
    bool pastTutorial = false;         // a new role starts with the whole tutorial behind it
    bool developer = false;            // the developer's start-up, in place of the start scene
    std::string developerTest;         // a test of that start-up to run at once
    bool guideTest = false;            // the tutorial's test overlay, for developers
    std::string resUrl;                // of the resource server; empty for no updates
    std::string reportUrl;             // takes the error reports; empty for none
    std::function<void()> loadTables;  // for tests, which read the tables only once
};

namespace CLI {
class App;
}

// Exits the program after printing the help, or what is wrong with the arguments. `more` adds a program's own options.
LaunchOptions parseOptions(const std::string& description, int argc, char** argv,
                           const std::function<void(CLI::App&)>& more = {});
