#include "base/state.h"

#include <mutex>
#include <vector>

#include "base/error.h"

namespace {

struct Entry {
    std::size_t slot;
    Scope scope;
    std::shared_ptr<void> object;
};

// The drawing threads make their state on first use too: slots and entries are added under a lock, and the slots never
// move, so that a slot is read without one.
constexpr std::size_t MOST_SLOTS = 4096;

struct Container {
    Container() { bySlot.reserve(MOST_SLOTS); }

    std::mutex adding;
    std::vector<void*> bySlot;
    std::vector<Entry> live;  // oldest first
    std::vector<Entry> retired;
};

// The program's only mutable static. Never destroyed, so that exit has no order to get wrong.
Container& container() {
    static auto* const instance = new Container;
    return *instance;
}

// The entry leaves its list first, since its destructor may use other state.
Entry takeLast(std::vector<Entry>& entries) {
    Entry last = std::move(entries.back());
    entries.pop_back();
    return last;
}

}  // namespace

std::size_t detail::newStateSlot() {
    Container& all = container();
    const std::scoped_lock lock(all.adding);
    if (all.bySlot.size() == MOST_SLOTS) fail("more than {} kinds of state", MOST_SLOTS);
    all.bySlot.push_back(nullptr);
    return all.bySlot.size() - 1;
}

void* detail::findState(std::size_t slot) { return container().bySlot[slot]; }

void* detail::keepState(std::size_t slot, Scope scope, std::shared_ptr<void> object) {
    Container& all = container();
    const std::scoped_lock lock(all.adding);
    all.bySlot[slot] = object.get();
    return all.live.emplace_back(Entry{slot, scope, std::move(object)}).object.get();
}

void restartState(Scope scope) {
    Container& all = container();
    for (Entry& entry : all.live) {
        if (entry.scope < scope) continue;
        all.bySlot[entry.slot] = nullptr;
        all.retired.push_back(entry);
    }
    std::erase_if(all.live, [scope](const Entry& entry) { return entry.scope >= scope; });
}

void freeRetiredState() {
    while (!container().retired.empty()) takeLast(container().retired);
}

void destroyAllState() {
    restartState(Scope::Run);
    freeRetiredState();
    while (!container().live.empty()) {
        const Entry last = takeLast(container().live);
        container().bySlot[last.slot] = nullptr;
    }
}
