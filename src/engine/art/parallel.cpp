#include "engine/art/parallel.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace art {
namespace {

constexpr unsigned mostThreads = 8;

// Pictures are large and short-lived. Kept in the heap rather than mapped anew each time, they cost no page faults,
// and freeing one stops no other thread.
[[maybe_unused]] const bool picturesStayInTheHeap = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
}();

}  // namespace

unsigned parallelThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads); }

void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    std::exception_ptr firstError;
    std::mutex errorLock;
    const auto takeTurns = [&] {
        for (std::size_t index; (index = next++) < count;) {
            try {
                work(index);
            } catch (...) {
                const std::scoped_lock lock(errorLock);
                if (!firstError) firstError = std::current_exception();
            }
        }
    };
    {
        const auto helpers = std::min<std::size_t>(parallelThreads(), count) - (count > 0 ? 1 : 0);
        std::vector<std::jthread> threads;
        for (std::size_t helper = 0; helper < helpers; ++helper) threads.emplace_back(takeTurns);
        takeTurns();
    }
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace art
