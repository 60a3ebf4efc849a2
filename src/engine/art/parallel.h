#pragma once

#include <cstddef>
#include <functional>

namespace art {

// How many threads `inParallel` uses at most.
unsigned parallelThreads();

// Calls `work` with 0 to count - 1 on a few threads at once, the calling one among them, and returns when all calls
// have. The first exception that a call throws is thrown again here, once all have ended.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace art
