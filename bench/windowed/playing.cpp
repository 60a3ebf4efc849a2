/*
 * Plays the game one frame at a time and taps its nodes as a finger would. Every wait goes through
 * `Playing::frame`, which handles events, lifts a finger set down earlier, steps the game and then
 * presents it.
 */
#include "playing.h"

#include <sys/resource.h>

#include <cmath>
#include <thread>
#include <utility>

#include "desktop/login_road.h"
#include "driver/targets.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/window.h"
#include "ui/ui_manager.h"

namespace {

constexpr auto FRAME = std::chrono::microseconds(1'000'000 / 60);
constexpr double ANSWER_SECONDS = 0.8;  // for the built-in server's answers and a window's opening

}  // namespace

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// User and system time together, so the difference between two calls is the processor time spent
// between them.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool cityIsThere() { return loginRoad().step() == LoginRoad::Step::InGame && helper::UIManager::getLayer("MAIN_CITY"); }

void Finger::frame() {
    // The point is cleared before the touch ends, so whatever the touch sets off already finds the
    // finger up.
    if (lifted_) input::touchEnded(*std::exchange(lifted_, std::nullopt));
}

bool Finger::tap(std::string_view target) {
    // One finger holds one touch: a further tap is refused until the next `frame` has lifted it.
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

void Playing::frame() {
    const auto start = Clock::now();
    window_.pumpEvents();
    finger_.frame();
    director::step(steadyStep.value_or(std::chrono::duration<double>(start - previous_).count()));
    previous_ = start;
    if (watch) {
        const DrawList list = director::draw();
        watch(list);
        window_.present(list);
    } else {
        window_.present();
    }
    if (!steadyStep) std::this_thread::sleep_until(start + FRAME);
}

void Playing::runFor(double seconds) {
    if (steadyStep) {
        // Rounded to whole frames: 0.8 seconds at a sixtieth each is 48.
        for (long frames = std::lround(seconds / *steadyStep); frames > 0; --frames) frame();
        return;
    }
    for (const double end = now() + seconds; now() < end;) frame();
}

// Patience is counted on the real clock, even with a steady step.
bool Playing::runUntil(const std::function<bool()>& done, double patienceSeconds) {
    for (const double end = now() + patienceSeconds; now() < end; frame()) {
        if (done()) return true;
    }
    // The last frame may have brought it about after the loop's last check.
    return done();
}

bool Playing::tap(std::string_view target) {
    if (!finger_.tap(target)) return false;
    runFor(ANSWER_SECONDS);
    return true;
}
