/*
 * Runs the game in a desktop window: it reads the options, fills in the folders, opens the window,
 * launches the game with a socket and stays in the window's loop until that ends. What is thrown
 * on the way ends in main(), which prints the message and returns a failure code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "base/clock.h"
#include "base/error.h"
#include "base/log.h"
#include "base/state.h"
#include "desktop/launch.h"
#include "desktop/login_road.h"
#include "engine/director.h"
#include "engine/sound.h"
#include "engine/window.h"

namespace {

std::filesystem::path defaultSaveFolder() {
    // A variable that is set but empty counts as unset, here and for the cache folder. With
    // neither variable the path is relative to the working folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::filesystem::path(data) / "peach_garden";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/peach_garden";
}

// Pictures drawn in one run, for the next ones: the system may remove them whenever it likes.
std::filesystem::path defaultPictureFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache) return std::filesystem::path(cache) / "peach_garden/pictures";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".cache/peach_garden/pictures";
}

void play(LaunchOptions options, bool mute) {
    if (options.save.empty()) options.save = defaultSaveFolder();
    options.keptPictures = defaultPictureFolder();
    // The given time is only the start: the clock runs on from it. It is set before launch(), so
    // that the launch already goes by it.
    if (options.time) setDeviceClock([start = *options.time] { return start + director::elapsed(); });
    GameWindow window("Peach Garden", options.size);
    if (!mute) sound::openDevice();
    launch(options, openSocket(options));
    window.onRestored([] { loginRoad().onForeground(); });
    window.run();
    // The state goes while `window` still exists, as that local is destroyed only when play()
    // returns.
    destroyAllState();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        bool mute = false;
        const auto addMute = [&mute](CLI::App& app) { app.add_flag("--mute", mute, "Play without sound"); };
        play(parseOptions("Peach Garden, a Three Kingdoms card game", argc, argv, addMute), mute);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        printLine(error.what());
        return EXIT_FAILURE;
    }
}
