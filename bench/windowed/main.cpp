// The game in a real window, as `peach_garden` plays it, for the benchmarks that need a process of their own.
// windowed start [FOLDER]: shows the start scene, logs the veteran in, and keeps the main city running for a while,
// keeping its pictures in the folder as the game does.
// windowed rest WIDTHxHEIGHT [SECONDS] [--frames N] [--damage] [--pictures FOLDER]: leaves each of a few scenes
// untouched for that long, or for N frames a sixtieth of a second apart that do not wait for the clock, and tells what
// it cost; with --damage, also where the frames changed.
// It prints "name=value" lines: times on the steady clock in seconds, memory in MiB.
#include <fmt/core.h>

#include <chrono>
#include <thread>
#include <utility>

#include "../resident.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/state.h"
#include "desktop/launch.h"
#include "desktop/login_road.h"
#include "engine/director.h"
#include "engine/window.h"
#include "playing.h"
#include "rest.h"

namespace {

constexpr auto FRAME = std::chrono::microseconds(1'000'000 / 60);
constexpr double PATIENCE_SECONDS = 30;
constexpr double CITY_SECONDS = 3;  // the city runs this long before its memory is read
constexpr std::string_view ENTER = "btn_enter";
constexpr std::string_view POSTER = "Poster.btn_close";

int start(const std::filesystem::path& keptPictures) {
    const TemporaryFolder save;
    constexpr std::int64_t startTime = 1804651200;
    LaunchOptions options{
        .account = "veteran", .save = save.path(), .keptPictures = keptPictures, .time = startTime, .seed = 1};
    setDeviceClock([] { return startTime + director::elapsed(); });
    GameWindow window("Peach Garden", options.size);
    launch(options, openSocket(options));
    Finger finger;
    std::optional<double> cityShown, faded;
    const double begun = now();
    bool first = true;
    double presentSeconds = 0, processorAtCity = 0;
    int presented = 0;
    for (auto previous = Clock::now(); now() - begun < PATIENCE_SECONDS;) {
        const auto frameStart = Clock::now();
        window.pumpEvents();
        finger.frame();
        director::step(std::chrono::duration<double>(frameStart - previous).count());
        previous = frameStart;
        const double presentStart = now();
        window.present();
        if (faded) presentSeconds += now() - presentStart, ++presented;
        if (std::exchange(first, false)) fmt::print("start_frame={:.6f}\n", now());
        if (!cityShown && cityIsThere()) fmt::print("city_frame={:.6f}\n", *(cityShown = now()));
        if (cityShown && !faded && !director::isFading()) {
            fmt::print("city_faded_in={:.6f}\n", *(faded = now()));
            processorAtCity = processorSeconds();
        }
        if (faded && now() - *faded > CITY_SECONDS) break;
        if (loginRoad().step() == LoginRoad::Step::Start) finger.tap(ENTER);
        if (cityShown) finger.tap(POSTER);
        std::this_thread::sleep_until(frameStart + FRAME);
    }
    if (!cityShown) return 1;
    fmt::print("city_present_ms={:.3f}\ncity_cores={:.3f}\n", 1000 * presentSeconds / std::max(presented, 1),
               (processorSeconds() - processorAtCity) / (now() - *faded));
    fmt::print("city_resident_MiB={:.1f}\npeak_resident_MiB={:.1f}\n", statusMebibytes("VmRSS"),
               statusMebibytes("VmHWM"));
    destroyAllState();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 2 || argc == 3) && std::string_view(argv[1]) == "start") return start(argc == 3 ? argv[2] : "");
    if (argc >= 3 && std::string_view(argv[1]) == "rest") {
        if (const int status = rest({argv + 2, argv + argc}); status != 2) return status;
    }
    fmt::print(
        stderr,
        "usage: windowed start [FOLDER] | rest WIDTHxHEIGHT [SECONDS] [--frames N] [--damage] [--pictures FOLDER]\n");
    return 2;
}
