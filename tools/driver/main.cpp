#include <iostream>

#include "base/clock.h"
#include "base/files.h"
#include "base/state.h"
#include "desktop/launch.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "driver/server_control.h"
#include "engine/director.h"

namespace {

void drive(const LaunchOptions& options, double& clock) {
    Driver driver(clock);
    director::setWindowPixels(options.size);
    const auto server = std::make_shared<ServerControl>(openSocket(options));
    launch(options, server);
    driver.wait(driver.settleSeconds);
    runScript(driver, std::cin, std::cout, server.get());
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options =
        parseOptions("Plays the game without a display, by a script on the standard input", argc, argv);
    const TemporaryFolder scratch;
    if (options.save.empty()) options.save = scratch.path();
    if (!options.time) options.time = deviceTime();
    if (!options.seed) options.seed = *options.time;
    double clock = *options.time;
    int status = EXIT_SUCCESS;
    try {
        drive(options, clock);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\nto repeat it: --seed " << *options.seed << " --time " << *options.time << '\n';
        status = EXIT_FAILURE;
    }
    destroyAllState();
    return status;
}
