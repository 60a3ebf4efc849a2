#include <benchmark/benchmark.h>
#include <malloc.h>

#include "tables/loader.h"

namespace {

double heapMebibytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

// Every table read, parsed and bound; "held_MiB" is the heap that the result keeps.
void load_tables(benchmark::State& run) {
    for (auto _ : run) {
        const double before = heapMebibytes();
        const tables::TableSet set = tables::readAll();
        run.counters["held_MiB"] = heapMebibytes() - before;
    }
}

BENCHMARK(load_tables)->Unit(benchmark::kMillisecond);

}  // namespace
