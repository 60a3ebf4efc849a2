#include "engine/art/parallel.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace art {
namespace {

constexpr unsigned mostThreads = 16;

// Pictures are large and short-lived. Kept in the heap rather than mapped anew each time, they cost no page faults,
// and freeing one stops no other thread. Each thread may have a heap of its own: with two heaps between them they
// waited on the heaps' locks, and the screens' first openings took about a third longer. What each heap keeps of what
// its thread last freed costs the city in a window about 5 MiB.
[[maybe_unused]] const bool picturesStayInTheHeap = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_ARENA_MAX, mostThreads);
    return true;
}();

// One call's calls of `work`, taken one at a time by its caller and by any helper that is free.
struct Batch {
    std::size_t count;
    const std::function<void(std::size_t)>& work;
    std::size_t next = 0, done = 0;
    std::exception_ptr firstError;
};

// Threads kept for the whole run. A helper takes its next call from the newest batch that has any left: a batch
// begun inside a call of another is what that other waits for.
class Helpers {
public:
    Helpers() {
        for (unsigned i = 1; i < parallelThreads(); ++i) threads_.emplace_back([this] { serve(); });
    }
    Helpers(const Helpers&) = delete;

    ~Helpers() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    void run(Batch& batch) {
        std::unique_lock lock(mutex_);
        open_.push_back(&batch);
        // As many helpers as there are calls beside the caller's: waking the others costs each a trip to the kernel.
        for (std::size_t woken = 1; woken < std::min<std::size_t>(batch.count, threads_.size() + 1); ++woken)
            wake_.notify_one();
        while (batch.next < batch.count) callOne(batch, lock);
        std::erase(open_, &batch);
        finished_.wait(lock, [&] { return batch.done == batch.count; });
    }

private:
    // Called and returns with the lock held.
    void callOne(Batch& batch, std::unique_lock<std::mutex>& lock) {
        const std::size_t index = batch.next++;
        lock.unlock();
        std::exception_ptr error;
        try {
            batch.work(index);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !batch.firstError) batch.firstError = error;
        if (++batch.done == batch.count) finished_.notify_all();
    }

    void serve() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || newestWithCalls(); });
            if (stopping_) return;
            callOne(*newestWithCalls(), lock);
        }
    }

    Batch* newestWithCalls() const {
        const auto found = std::ranges::find_if(open_.rbegin(), open_.rend(),
                                                [](const Batch* batch) { return batch->next < batch->count; });
        return found == open_.rend() ? nullptr : *found;
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<Batch*> open_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last, so that they end before the rest goes
};

}  // namespace

// Asked once: the library reads a file of the system to answer.
unsigned parallelThreads() {
    static const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads);
    return threads;
}

void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    if (count == 1) return work(0);
    static Helpers helpers;
    Batch batch{count, work};
    helpers.run(batch);
    if (batch.firstError) std::rethrow_exception(batch.firstError);
}

}  // namespace art
