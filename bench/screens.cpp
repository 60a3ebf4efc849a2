#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <malloc.h>

#include <algorithm>
#include <optional>
#include <ranges>
#include <set>

#include "base/error.h"
#include "base/files.h"
#include "base/state.h"
#include "driver/targets.h"
#include "engine/art/drawing.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/texture_cache.h"
#include "game.h"
#include "protocol/jump_ids.h"
#include "screen_tour.h"
#include "ui/screen.h"

namespace {

constexpr int SLOWEST_SHOWN = 6;

// From the start of the game to the veteran's main city: the tables load, the login and its reply, the city's first
// frame. Virtual time stands in for the waits between. With the pictures that an earlier run kept, as at every start
// but a player's first, which `startup_first_run` measures.
void startup(benchmark::State& run) {
    const TemporaryFolder kept;
    { const BenchGame earlier("veteran", kept.path()); }
    std::optional<BenchGame> veteran;
    for (auto _ : run) {
        run.SetIterationTime(seconds([&] { veteran.emplace("veteran", kept.path()); }));
        veteran.reset();
    }
}

void startup_first_run(benchmark::State& run) {
    std::optional<BenchGame> veteran;
    for (auto _ : run) {
        const TemporaryFolder kept;
        run.SetIterationTime(seconds([&] { veteran.emplace("veteran", kept.path()); }));
        veteran.reset();
    }
}

// One frame of the veteran's main city: its update and its draw list.
void city_frame(benchmark::State& run) {
    BenchGame veteran;
    for (auto _ : run) {
        veteran.game.frame();
        benchmark::DoNotOptimize(director::draw());
    }
}

void printSlowest(std::vector<Way> ways, std::string_view title) {
    std::ranges::sort(ways, std::greater{}, &Way::firstSeconds);
    std::string line = fmt::format("{}:", title);
    for (const Way& way : ways | std::views::take(SLOWEST_SHOWN))
        line += fmt::format(" {} {:.1f} ms;", way.screen, 1000 * way.firstSeconds);
    fmt::print(stderr, "{}\n", line);
}

double slowest(const std::vector<Way>& ways) { return std::ranges::max(ways, {}, &Way::firstSeconds).firstSeconds; }

// The slowest of so many varies with the load more than the rest: the sum of all tells a change apart.
double total(const std::vector<Way>& ways) {
    double sum = 0;
    for (const Way& way : ways) sum += way.firstSeconds;
    return sum;
}

// Every screen that the tour finds, from the main city: its first opening in a run after one that opened it and kept
// its pictures, as at every start but a player's first, and in the first run, which kept none; then the best of several
// right after another opening of it, so that its art is still cached whatever the other screens put in the cache.
// An iteration opens them all.
void open_screen(benchmark::State& run) {
    const TemporaryFolder kept;
    const std::vector<Way> drawn = [&] {
        BenchGame firstRun("veteran", kept.path());
        return tourEveryScreen(firstRun);
    }();
    BenchGame veteran("veteran", kept.path());
    const std::vector<Way> first = tourEveryScreen(veteran);
    std::vector<Way> cached = first;
    for (Way& way : cached) way.firstSeconds = 1e9;
    for (auto _ : run) {
        for (Way& way : cached) {
            try {
                openAlong(veteran, way);
                veteran.open(JUMP_TYPE_MAIN);
                way.firstSeconds = std::min(way.firstSeconds, openAlong(veteran, way));
            } catch (const std::exception&) {
                // a control that is gone once used, as a one-time offer: it was measured the first time
            }
        }
    }
    std::erase_if(cached, [](const Way& way) { return way.firstSeconds == 1e9; });
    run.counters["screens"] = static_cast<double>(first.size());
    run.counters["first_run_slowest_ms"] = 1000 * slowest(drawn);
    run.counters["first_slowest_ms"] = 1000 * slowest(first);
    run.counters["cached_slowest_ms"] = 1000 * slowest(cached);
    run.counters["first_run_all_ms"] = 1000 * total(drawn);
    run.counters["first_all_ms"] = 1000 * total(first);
    run.counters["cached_all_ms"] = 1000 * total(cached);
    printSlowest(drawn, "slowest first openings of the first run");
    printSlowest(first, "slowest first openings");
    printSlowest(cached, "slowest cached openings");
}

struct Holdings {
    double heapMebibytes;
    std::size_t nodes;
    double cacheMebibytes;  // the textures and the shared drawings
};

Holdings holdings() {
    const auto heap = mallinfo2();
    constexpr double mebibyte = 1 << 20;
    return {(heap.uordblks + heap.hblkhd) / mebibyte, allNodes().size(),
            (state<TextureCache>().bytes() + art::sharedDrawingBytes()) / mebibyte};
}

// A thousand openings and closings of every screen that the tour finds a round, after a few that fill the caches. Fails
// when what the game holds grows; the textures and the shared drawings are caches with bounds of their own.
void screen_churn(benchmark::State& run) {
    constexpr int OPENINGS = 1000;
    constexpr double MOST_GROWTH_MEBIBYTES = 0.5;
    constexpr int WARMING_ROUNDS = 3;  // a screen may fill what it keeps for the run over its first few openings
    BenchGame veteran;
    const std::vector<Way> ways = tourEveryScreen(veteran);
    const auto churn = [&](int openings) {
        for (int opening = 0; opening < openings; ++opening) {
            try {
                openAlong(veteran, ways[opening % ways.size()]);
            } catch (const std::exception&) {
                // a control that is gone, as a one-time offer taken: the opening is only shorter
            }
            veteran.open(JUMP_TYPE_MAIN);
        }
    };
    churn(WARMING_ROUNDS * static_cast<int>(ways.size()));
    for (auto _ : run) {
        const Holdings before = holdings();
        churn(OPENINGS);
        const Holdings after = holdings();
        const double growth =
            (after.heapMebibytes - after.cacheMebibytes) - (before.heapMebibytes - before.cacheMebibytes);
        run.counters["heap_MiB"] = after.heapMebibytes;
        run.counters["heap_growth_MiB"] = growth;
        run.counters["node_growth"] = static_cast<double>(after.nodes) - static_cast<double>(before.nodes);
        run.counters["cache_MiB"] = after.cacheMebibytes;
        fmt::print(stderr, "churn: heap {:.1f} MiB, {:.1f} of it caches; growth {:+.3f} MiB and {:+} nodes\n",
                   after.heapMebibytes, after.cacheMebibytes, growth,
                   static_cast<long>(after.nodes) - static_cast<long>(before.nodes));
        if (growth > MOST_GROWTH_MEBIBYTES || after.nodes > before.nodes) run.SkipWithError("the game holds more");
    }
}

}  // namespace

BENCHMARK(startup)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(startup_first_run)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(city_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(open_screen)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(screen_churn)->Iterations(2)->Unit(benchmark::kMillisecond);
