#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <malloc.h>

#include <algorithm>
#include <ranges>
#include <set>

#include "base/error.h"
#include "base/state.h"
#include "driver/targets.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/texture_cache.h"
#include "game.h"
#include "protocol/jump_ids.h"
#include "ui/screen.h"

namespace {

constexpr int SLOWEST_SHOWN = 6;
const std::set<std::string, std::less<>> CITY_LAYERS{"MainCityLayer", "TopMenu", "BottomMenu", "NoticeLayer",
                                                     "BackLayer"};

// From the start of the game to the veteran's main city: the tables load, the login and its reply, the city's first
// frame. Virtual time stands in for the waits between.
void startup(benchmark::State& run) {
    for (auto _ : run) {
        double taken = 0;
        {
            taken = seconds([] { BenchGame veteran; });
        }
        run.SetIterationTime(taken);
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

// The topmost screen but the city's own and the passing tips; the jump number when there is none.
std::string topScreen(int jump) {
    const auto& nodes = director::runningScene()->children();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        const std::string name = readableTypeName(typeid(**node));
        if (dynamic_cast<const Screen*>(*node) && !CITY_LAYERS.contains(name)) return name;
    }
    return fmt::format("jump {}", jump);
}

struct Opening {
    int jump = 0;
    std::string screen;
    double seconds = 0;
};

void printSlowest(std::vector<Opening> openings, std::string_view title) {
    std::ranges::sort(openings, std::greater{}, &Opening::seconds);
    std::string line = fmt::format("{}:", title);
    for (const Opening& opening : openings | std::views::take(SLOWEST_SHOWN))
        line += fmt::format(" {} {:.1f} ms;", opening.screen, 1000 * opening.seconds);
    fmt::print(stderr, "{}\n", line);
}

double slowest(const std::vector<Opening>& openings) {
    return std::ranges::max(openings, {}, &Opening::seconds).seconds;
}

// Every screen of the jump table, from the main city: its first opening, then the best of several once its art is
// cached. An iteration opens them all.
void open_screen(benchmark::State& run) {
    BenchGame veteran;
    const std::vector<int> jumps = screenJumps();
    std::vector<Opening> first, cached;
    for (const int jump : jumps) {
        first.push_back({jump, "", veteran.open(jump)});
        first.back().screen = topScreen(jump);
        veteran.open(JUMP_TYPE_MAIN);
    }
    cached = first;
    for (Opening& opening : cached) opening.seconds = 1e9;
    for (auto _ : run) {
        for (Opening& opening : cached) {
            opening.seconds = std::min(opening.seconds, veteran.open(opening.jump));
            run.PauseTiming();
            veteran.open(JUMP_TYPE_MAIN);
            run.ResumeTiming();
        }
    }
    run.counters["screens"] = static_cast<double>(jumps.size());
    run.counters["first_slowest_ms"] = 1000 * slowest(first);
    run.counters["cached_slowest_ms"] = 1000 * slowest(cached);
    printSlowest(first, "slowest first openings");
    printSlowest(cached, "slowest cached openings");
}

struct Holdings {
    double heapMebibytes;
    std::size_t nodes;
    double textureMebibytes;
};

Holdings holdings() {
    const auto heap = mallinfo2();
    constexpr double mebibyte = 1 << 20;
    return {(heap.uordblks + heap.hblkhd) / mebibyte, allNodes().size(), state<TextureCache>().bytes() / mebibyte};
}

// A thousand openings and closings of the jump table's screens a round, after one that fills the caches. Fails when
// what the game holds grows; the textures are a cache with a bound of their own.
void screen_churn(benchmark::State& run) {
    constexpr int OPENINGS = 1000;
    constexpr double MOST_GROWTH_MEBIBYTES = 0.5;
    BenchGame veteran;
    const std::vector<int> jumps = screenJumps();
    const auto churn = [&](int openings) {
        for (int opening = 0; opening < openings; ++opening) {
            veteran.open(jumps[opening % jumps.size()]);
            veteran.open(JUMP_TYPE_MAIN);
        }
    };
    churn(static_cast<int>(jumps.size()));
    for (auto _ : run) {
        const Holdings before = holdings();
        churn(OPENINGS);
        const Holdings after = holdings();
        const double growth =
            (after.heapMebibytes - after.textureMebibytes) - (before.heapMebibytes - before.textureMebibytes);
        run.counters["heap_MiB"] = after.heapMebibytes;
        run.counters["heap_growth_MiB"] = growth;
        run.counters["node_growth"] = static_cast<double>(after.nodes) - static_cast<double>(before.nodes);
        run.counters["texture_MiB"] = after.textureMebibytes;
        if (growth > MOST_GROWTH_MEBIBYTES || after.nodes > before.nodes) run.SkipWithError("the game holds more");
    }
}

}  // namespace

BENCHMARK(startup)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(city_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(open_screen)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(screen_churn)->Iterations(2)->Unit(benchmark::kMillisecond);
