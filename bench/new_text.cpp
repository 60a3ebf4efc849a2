#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>

#include "base/state.h"
#include "engine/texture_cache.h"

namespace {

constexpr int LINES = 40;  // a screen's worth
constexpr std::array STYLES{
    TextStyle{.size = 15, .outline = 2},
    TextStyle{.size = 20},
    TextStyle{.size = 22, .bold = true, .outline = 1},
    TextStyle{.size = 12.6},
    TextStyle{.size = 18, .outline = 2},
};

// A frame's new lines of text, in the sizes and outlines that screens use, each line a text not drawn before; per
// line, on the threads that render a frame's art.
void new_text(benchmark::State& run) {
    destroyAllState();
    TextureCache& cache = state<TextureCache>();
    int drawn = 0;
    for (auto _ : run) {
        for (int line = 0; line < LINES; ++line, ++drawn) {
            cache.text(fmt::format("Nhận thưởng {} lần", drawn), STYLES[line % STYLES.size()], false);
        }
        cache.renderWaiting();
    }
    run.SetItemsProcessed(drawn);
    destroyAllState();
}

}  // namespace

BENCHMARK(new_text)->Unit(benchmark::kMillisecond);
