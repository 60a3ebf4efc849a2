#pragma once

#include <cstddef>
#include <memory>

// How long a piece of mutable state lasts. Starting a scope afresh also restarts the shorter ones.
enum class Scope {
    Process,  // the engine, the host, the clock: only a new test starts these afresh
    Run,      // the game's own state, until its resources are reloaded
    Player,   // what the server told of one role, until logout
};

namespace detail {
std::size_t newStateSlot();
void* findState(std::size_t slot);
void* keepState(std::size_t slot, Scope scope, std::shared_ptr<void> object);
}  // namespace detail

// The one instance of T, made on first use. It lasts for `T::scope`, or for the run when T names none.
template <class T>
T& state() {
    static const std::size_t slot = detail::newStateSlot();
    if (void* found = detail::findState(slot)) return *static_cast<T*>(found);
    Scope scope = Scope::Run;
    if constexpr (requires { T::scope; }) scope = T::scope;
    return *static_cast<T*>(detail::keepState(slot, scope, std::make_shared<T>()));
}

// The next use gets new instances. The old ones stay valid until the end of the frame, for callers further up.
void restartState(Scope scope);
void freeRetiredState();

// Destroys everything at once, newest first. Not for use inside a callback.
void destroyAllState();
