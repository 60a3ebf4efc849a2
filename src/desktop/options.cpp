/*
 * Turns the command line into LaunchOptions with CLI11. parseOptions() binds the options to
 * fields, lets the calling program add its own through `more`, and then parses, which is when the
 * checks run and the fields are written. Wrong input, a malformed size included, surfaces there as
 * a CLI::ParseError and ends the program.
 */
#include "desktop/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "features/dev/test_scenes.h"

namespace {

constexpr int largestSide = 8192;

// The %5d keeps each number short enough for an int, and the %c catches whatever follows the
// height: "1280x720" fills two fields and passes, "1280x720p" fills three and "1280" one, so both
// are refused. Each side must also lie within 1 to 8192.
Size parseSize(const std::string& text) {
    int width = 0, height = 0;
    char extra = 0;
    const bool wellFormed = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) == 2;
    if (!wellFormed || std::min(width, height) < 1 || std::max(width, height) > largestSide) {
        throw CLI::ValidationError("--size", "write it as 1280x720");
    }
    return {width, height};
}

std::vector<std::string> globalDeveloperTests() {
    std::vector<std::string> names;
    for (const dev::DevTest& test : dev::devTests()) {
        if (test.global) names.emplace_back(test.name);
    }
    return names;
}

void addHostOptions(CLI::App& app, LaunchOptions& options) {
    app.add_option("--platform", options.platform, "What the game is told it runs on; ios by default")
        ->check(CLI::IsMember({"ios", "android", "linux"}));
    app.add_flag("--tv", options.tv, "Be the TV build");
    app.add_flag("--review", options.review, "Run in an app store's review mode");
    // LaunchOptions has the tutorial off by itself, so a program that fills the struct without
    // this parser gets none. Here it is on unless --no-tutorial is given.
    options.tutorial = true;
    app.add_flag("--tutorial,!--no-tutorial", options.tutorial,
                 "Without the tutorial every feature is open; on at first");
    app.add_flag("--past-tutorial", options.pastTutorial, "A new role starts with the tutorial behind it");
    app.add_flag("--developer", options.developer, "Start with the developer's test scenes and test login");
    app.add_option_function<std::string>(
           "--developer-test", [&](const std::string& name) { options.developer = true, options.developerTest = name; },
           "Start as --developer does, and run that test scene")
        ->check(CLI::IsMember(globalDeveloperTests()));
    app.add_flag("--guide-test", options.guideTest,
                 "For developers: an overlay that moves the tutorial, and the names of touched buttons in the log");
    app.add_option("--res-url", options.resUrl, "The server of resource updates")->type_name("URL");
    app.add_option("--report-url", options.reportUrl, "Where errors are reported")->type_name("URL");
}

}  // namespace

LaunchOptions parseOptions(const std::string& description, int argc, char** argv,
                           const std::function<void(CLI::App&)>& more) {
    LaunchOptions options;
    CLI::App app(description);
    app.add_option("--account", options.account, "The local server's account")
        ->check(CLI::IsMember({"new", "veteran", "stocked"}));
    app.add_option("--save", options.save, "The folder for saved data")->type_name("DIR");
    // This folder must exist when the arguments are parsed; the save folder is not checked, so it
    // may be missing.
    app.add_option("--res", options.res, "A folder that is searched before res/")->check(CLI::ExistingDirectory);
    app.add_option("--server", options.server, "A game server, instead of the local one")->type_name("HOST:PORT");
    app.add_option_function<std::string>(
           "--size", [&](const std::string& text) { options.size = parseSize(text); }, "The window's size in pixels")
        ->type_name("WxH");
    app.add_option("--time", options.time, "The time to start at, in seconds since 1970")->type_name("UNIX");
    app.add_option("--seed", options.seed, "The seed of the random numbers")->type_name("N");
    app.add_flag("--debug", options.debug, "Print the debug log");
    addHostOptions(app, options);
    // The extra options have to be known before parse(), which refuses arguments that it does not
    // know.
    if (more) more(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here as a ParseError too. exit() prints the fitting text and
        // gives the exit code, which is 0 for help.
        std::exit(app.exit(error));
    }
    return options;
}
