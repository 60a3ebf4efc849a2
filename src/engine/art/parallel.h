#pragma once

#include <cstddef>
#include <functional>

namespace art {

// How many threads `inParallel` uses at most: one a core, up to a bound.
unsigned parallelThreads();

// Calls `work` with 0 to count - 1 on a few threads at once, the calling one among them, and returns when all calls
// have. The first exception that a call throws is thrown again here, once all have ended. The threads stay for the
// run, and a call made inside `work` shares them with the one around it.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace art
