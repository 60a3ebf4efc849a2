#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <string_view>

#include "process.h"

namespace {

constexpr std::array<std::string_view, 2> SIZES{"1280x720", "2400x1080"};
constexpr std::string_view REST_SECONDS = "5";

// The game's processor time a second, of all its threads, in a real window while the veteran leaves each of a few
// scenes untouched: the start scene, the city under its first poster and without it, the insurance dialog over the
// city, the hero screen, the bag and a battle; beside the frames the game ran a second, and those it drew. The
// display needs room for the larger window: xvfb-run -s '-screen 0 2560x1440x24'.
void at_rest(benchmark::State& run) try {
    for (auto _ : run) {
        for (const std::string_view size : SIZES) {
            const Report report =
                runProgram(programBeside("windowed"), {"rest", std::string(size), std::string(REST_SECONDS)});
            for (const auto& [name, value] : report.values) {
                if (name.ends_with("_cores") || name.ends_with("_frames") || name.ends_with("_drawn"))
                    run.counters[fmt::format("{}@{}", name, size)] = value;
            }
        }
    }
} catch (const std::exception& error) {
    run.SkipWithError(error.what());
}

}  // namespace

BENCHMARK(at_rest)->Iterations(1)->Unit(benchmark::kMillisecond);
