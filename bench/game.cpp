/*
 * Starts the game against a local server and times how long it takes to come to rest. The
 * constructor clears old state, connects, launches, logs in and settles, in that order. Afterwards
 * `open` makes a jump and lets `settle` run the frames that follow from it, and the two times are
 * added.
 */
#include "game.h"

#include <benchmark/benchmark.h>

#include "base/state.h"
#include "desktop/launch.h"
#include "driver/server_control.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "features/city/jump_table.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"

namespace {

constexpr int MOST_SETTLING_FRAMES = 256;
constexpr std::int64_t START_TIME = 1804651200;  // a Wednesday noon

}  // namespace

BenchGame::BenchGame(const std::string& account, const std::filesystem::path& keptPictures) : clock(START_TIME) {
    destroyAllState();
    const LaunchOptions options{
        .account = account, .save = save_.path(), .keptPictures = keptPictures, .time = START_TIME, .seed = 1};
    director::setWindowPixels(options.size);
    const auto socket = std::make_shared<ServerControl>(openSocket(options));
    server = socket.get();
    launch(options, socket);
    game.login();
    settle();
}

BenchGame::~BenchGame() { destroyAllState(); }

double BenchGame::settle() {
    const double taken = seconds([&] {
        // The limit only bounds the loop: after 256 busy frames the time is returned all the same.
        // With a quiet server, just the one frame below runs.
        for (int frame = 0; frame < MOST_SETTLING_FRAMES && !server->isQuiet(); ++frame) game.frame();
        game.frame();
        benchmark::DoNotOptimize(director::draw());
    });
    server->forgetRequests();  // which the game does not keep
    return taken;
}

double BenchGame::open(int jumpType) {
    return seconds([&] { routes::city::jumpToUI(jumpType); }) + settle();
}

std::vector<int> screenJumps() {
    std::vector<int> jumps;
    for (int id = JUMP_TYPE_MAIN + 1; id <= JUMP_TYPE_HULUWA; ++id) {
        if (JumpTo(id)) jumps.push_back(id);
    }
    return jumps;
}
