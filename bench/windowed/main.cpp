// The game in a real window, as `peach_garden` plays it, for the benchmarks that need a process of their own.
// windowed start [FOLDER]: shows the start scene, logs the veteran in, and keeps the main city running for a while,
// keeping its pictures in the folder as the game does.
// It prints "name=value" lines: times on the steady clock in seconds, memory in MiB.
#include <fmt/core.h>

#include <sys/resource.h>

#include <chrono>
#include <thread>
#include <utility>

#include "../resident.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/state.h"
#include "desktop/launch.h"
#include "desktop/login_road.h"
#include "driver/targets.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/window.h"
#include "ui/ui_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FRAME = std::chrono::microseconds(1'000'000 / 60);
constexpr double PATIENCE_SECONDS = 30;
constexpr double CITY_SECONDS = 3;  // the city runs this long before its memory is read
constexpr std::string_view ENTER = "btn_enter";
constexpr std::string_view POSTER = "Poster.btn_close";

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Of all the process's threads, in seconds.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The city's scene runs, perhaps still fading in.
bool cityIsThere() { return loginRoad().step() == LoginRoad::Step::InGame && helper::UIManager::getLayer("MAIN_CITY"); }

// Taps the first reachable node of a target, as a finger would, over two frames.
class Finger {
public:
    void frame() {
        if (lifted_) input::touchEnded(*std::exchange(lifted_, std::nullopt));
    }
    bool tap(std::string_view target) {
        if (lifted_) return false;
        for (const Node* node : matchTarget(target)) {
            if (const Reach reach = reachOf(*node)) {
                input::touchBegan(reach.point);
                lifted_ = reach.point;
                return true;
            }
        }
        return false;
    }

private:
    std::optional<Vec2> lifted_;
};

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
    fmt::print(stderr, "usage: windowed start [FOLDER]\n");
    return 2;
}
