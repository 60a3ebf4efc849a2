#include "base/state.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "base/error.h"

namespace {

struct Entry {
    std::size_t slot;
    Scope scope;
    std::shared_ptr<void> object;
};

// The drawing threads make their state on first use too: slots and entries are added and taken under a lock, and a
// slot is read without one. The first instance kept in a slot is the one that every thread gets.
constexpr std::size_t MOST_SLOTS = 4096;

struct Container {
    std::mutex adding;
    std::size_t slots = 0;
    std::array<std::atomic<void*>, MOST_SLOTS> bySlot{};
    std::vector<Entry> live;  // oldest first
    std::vector<Entry> retired;
};

// The program's only mutable static. Never destroyed, so that exit has no order to get wrong.
Container& container() {
    static auto* const instance = new Container;
    return *instance;
}

// The entry leaves its list, and its slot, under the lock, and is destroyed by the caller outside it, since its
// destructor may use other state.
std::optional<Entry> takeLast(std::vector<Entry>& entries) {
    Container& all = container();
    const std::scoped_lock lock(all.adding);
    if (entries.empty()) return std::nullopt;
    Entry last = std::move(entries.back());
    entries.pop_back();
    if (all.bySlot[last.slot].load(std::memory_order_relaxed) == last.object.get())
        all.bySlot[last.slot].store(nullptr, std::memory_order_release);
    return last;
}

}  // namespace

std::size_t detail::newStateSlot() {
    Container& all = container();
    const std::scoped_lock lock(all.adding);
    if (all.slots == MOST_SLOTS) fail("more than {} kinds of state", MOST_SLOTS);
    return all.slots++;
}

void* detail::findState(std::size_t slot) { return container().bySlot[slot].load(std::memory_order_acquire); }

void* detail::keepState(std::size_t slot, Scope scope, std::shared_ptr<void> object) {
    Container& all = container();
    std::shared_ptr<void> second;  // made by a thread that came too late, and freed once the lock is let go
    const std::scoped_lock lock(all.adding);
    if (void* first = all.bySlot[slot].load(std::memory_order_relaxed)) {
        second = std::move(object);
        return first;
    }
    all.bySlot[slot].store(object.get(), std::memory_order_release);
    return all.live.emplace_back(Entry{slot, scope, std::move(object)}).object.get();
}

void restartState(Scope scope) {
    Container& all = container();
    const std::scoped_lock lock(all.adding);
    for (Entry& entry : all.live) {
        if (entry.scope < scope) continue;
        all.bySlot[entry.slot].store(nullptr, std::memory_order_release);
        all.retired.push_back(entry);
    }
    std::erase_if(all.live, [scope](const Entry& entry) { return entry.scope >= scope; });
}

void freeRetiredState() {
    while (takeLast(container().retired)) {
    }
}

void destroyAllState() {
    restartState(Scope::Run);
    freeRetiredState();
    while (takeLast(container().live)) {
    }
}
