#include <benchmark/benchmark.h>

#include "base/files.h"
#include "process.h"

namespace {

constexpr int TURNS = 5;

// From the start of the process to the first frame of the start scene in a real window, and to the main city's after
// the veteran logs in; beside the time an empty window of a common 2D engine takes to show its first frame. Also what
// each holds then: the game once the city has run for a few seconds. The game keeps its pictures for the next start, as
// it does at every start but a player's first, which `first_run_city_ms` gives.
void window_start(benchmark::State& run) try {
    SideBySide city, memory;
    std::vector<double> start;
    const TemporaryFolder kept;
    const Report firstRun = runProgram(programBeside("windowed"), {"start", kept.path()});
    for (auto _ : run) {
        for (int turn = 0; turn < TURNS; ++turn) {
            const Report game = runProgram(programBeside("windowed"), {"start", kept.path()});
            start.push_back(game.at("start_frame") - game.started);
            city.ours.push_back(game.at("city_frame") - game.started);
            memory.ours.push_back(game.at("city_resident_MiB"));
            const Report rival = runProgram(programBeside("rival"), {"window"});
            city.theirs.push_back(rival.at("first_frame") - rival.started);
            memory.theirs.push_back(rival.at("resident_MiB"));
        }
    }
    run.counters["first_run_city_ms"] = 1000 * (firstRun.at("city_frame") - firstRun.started);
    run.counters["start_scene_ms"] = 1000 * median(start);
    run.counters["city_ms"] = 1000 * median(city.ours);
    run.counters["empty_window_ms"] = 1000 * median(city.theirs);
    run.counters["city_by_empty_window"] = city.ratio();
    run.counters["city_MiB"] = median(memory.ours);
    run.counters["empty_window_MiB"] = median(memory.theirs);
} catch (const std::exception& error) {
    run.SkipWithError(error.what());
}

}  // namespace

BENCHMARK(window_start)->Iterations(1)->Unit(benchmark::kMillisecond);
