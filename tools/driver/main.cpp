/*
 * Plays the game without a display, driven by a script on standard input whose answers go to
 * standard output. The options are parsed and their gaps filled first, then drive builds the
 * driver and the server control, launches the game and runs the script. An exception from there
 * becomes a message and a failing exit status, and the global state is destroyed on both paths.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "base/state.h"
#include "desktop/launch.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "driver/server_control.h"
#include "engine/director.h"

namespace {

void drive(const LaunchOptions& options, const std::filesystem::path& serverSave, double& clock) {
    Driver driver(clock);
    director::setWindowPixels(options.size);
    const auto server = std::make_shared<ServerControl>(openSocket(options));
    server->readSavedAccounts(serverSave);
    launch(options, server);
    driver.wait(driver.settleSeconds);
    runScript(driver, std::cin, std::cout, server.get());
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path serverSave;
    LaunchOptions options = parseOptions(
        "Plays the game without a display, by a script on the standard input", argc, argv, [&](CLI::App& app) {
            app.add_option("--server-save", serverSave,
                           "The folder where the --server keeps its accounts, which the monkey compares with")
                ->type_name("DIR");
        });
    // Declared ahead of the rest of the run, so it is destroyed only after destroyAllState has
    // returned.
    const TemporaryFolder scratch;
    if (options.save.empty()) options.save = scratch.path();
    if (!options.time) options.time = deviceTime();
    // Must follow the time's default, which it falls back on: --time 1000 without --seed gives
    // seed 1000.
    if (!options.seed) options.seed = *options.time;
    // The script's answers and its failures are the output; the game's own log is for finding a fault.
    if (!options.debug) setLogSink([](std::string_view) {});
    // The driver gets this copy, so *options.time still holds the starting time when the failure
    // message prints it.
    double clock = *options.time;
    int status = EXIT_SUCCESS;
    try {
        drive(options, serverSave, clock);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\nto repeat it: --seed " << *options.seed << " --time " << *options.time << '\n';
        status = EXIT_FAILURE;
    }
    destroyAllState();
    return status;
}
