/*
 * Turns one scheduler callback a second into one event for each active name, where `bus_` holds
 * the listeners and `active_` the names, changed together so that a name has one listener at most.
 */
#include "net/timer.h"

#include "base/state.h"
#include "engine/scheduler.h"

namespace helper {
namespace {

// Outlives a reload, so that the next start can still cancel it.
struct Tick {
    static constexpr Scope scope = Scope::Process;
    scheduler::Id id = 0;
};

}  // namespace

void TimerService::start() {
    active_.clear();
    bus_.removeAllEventListeners();
    scheduler::Id& id = state<Tick>().id;
    // A tick left from an earlier start would run on beside the new one and fire every timer twice
    // a second.
    scheduler::cancel(id);
    id = scheduler::every(1, [] { Timer().tick(); });
}

void TimerService::addTimer(const std::string& name, std::function<void()> listener) {
    if (active_.insert(name).second) bus_.addEventListener(nullptr, name, std::move(listener));
}

void TimerService::removeTimer(const std::string& name) {
    if (active_.erase(name)) bus_.removeEventListenersByEvent(name);
}

void TimerService::tick() {
    // Goes over a copy, as a listener may add or remove timers while the loop runs.
    for (const std::string& name : std::set(active_)) bus_.dispatchEvent(name);
}

TimerService& Timer() { return state<TimerService>(); }

}  // namespace helper
