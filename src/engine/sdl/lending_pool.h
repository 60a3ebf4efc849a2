#pragma once

#include <memory>
#include <mutex>
#include <vector>

// Lends each thread that asks an object of its own, made when none is idle, and keeps what comes back for the next:
// the fonts' faces, which one thread at a time may draw with.
template <class T>
class LendingPool {
public:
    struct GiveBack {
        LendingPool* pool;
        void operator()(T* item) const {
            const std::scoped_lock lock(pool->lending_);
            pool->idle_.emplace_back(item);
        }
    };
    using Lease = std::unique_ptr<T, GiveBack>;

    // `make` returns a new T, for when none is idle.
    template <class Make>
    Lease borrow(Make make) {
        {
            const std::scoped_lock lock(lending_);
            if (!idle_.empty()) {
                Lease lease(idle_.back().release(), {this});
                idle_.pop_back();
                return lease;
            }
        }
        return Lease(make().release(), {this});
    }

private:
    std::mutex lending_;
    std::vector<std::unique_ptr<T>> idle_;
};
