#include <benchmark/benchmark.h>

#include "base/state.h"
#include "veteran.h"

namespace {

// From the packet's hex text to filled stores, with every hero's fight power.
void login_load(benchmark::State& run) {
    const std::string packet = prepareVeteranLogin();
    for (auto _ : run) loadLoginPacket(packet);
    destroyAllState();
}

BENCHMARK(login_load)->Unit(benchmark::kMillisecond);

}  // namespace
