#pragma once

#include "base/events.h"

namespace helper {

// Hears and raises the game's events for a test, which so counts neither as a listener nor as a raiser in the game.
class EventSpy {
public:
    template <GameEvent E, EventListener<E> L>
    static ListenerHandle hear(L listener) {
        return EventDispatcher().listen<E>(nullptr, std::move(listener));
    }

    template <GameEvent E>
    static void raise(const E& event = {}) {
        EventDispatcher().bus_.dispatchEvent(detail::recordOf(event));
    }
};

}  // namespace helper
