#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/weak.h"

namespace helper {

// Besides its name, an event carries at most one of the numbers.
struct Event {
    std::string name;
    int id = 0;  // of a hero card
    int level_id = 0;
    int level = 0;
    mutable bool stopped = false;

    // No further listener hears of this event.
    void stop() const { stopped = true; }
};

using ListenerHandle = int;

// Named events, called in the order of registration. Names ignore case.
class EventBus {
public:
    using Listener = std::function<void(const Event&)>;

    // The listener ends with its owner; one without an owner stays until it is removed.
    ListenerHandle addEventListener(Tracked* owner, std::string_view name, Listener listener);
    ListenerHandle addEventListener(Tracked* owner, std::string_view name, std::function<void()> listener);

    void dispatchEvent(std::string_view name);
    void dispatchEvent(Event event);

    void removeEventListener(ListenerHandle handle);
    void removeEventListenersByOwner(const Tracked* owner);
    void removeEventListenersByEvent(std::string_view name);
    void removeAllEventListeners();

    bool hasEventListener(std::string_view name) const;
    void dumpAllEventListeners() const;

private:
    struct Subscription {
        Listener listener;
        Weak<Tracked> owner;
        bool owned = false;

        bool hasEnded() const { return owned && !owner; }
    };
    using Subscriptions = std::map<ListenerHandle, Subscription>;

    const Subscription* findLive(const std::string& name, ListenerHandle handle) const;

    std::map<std::string, Subscriptions> byName_;
    ListenerHandle lastHandle_ = 0;
};

// The name of an event, as a template argument.
template <std::size_t N>
struct EventName {
    char text[N];
    constexpr EventName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// An event of the game is a struct named after it, that derives from its name, with at most one of the numbers of
// `Event` as its field: `struct HeroLevelChanged : helper::NamedEvent<"hero_level_changed"> { int id = 0; };`.
template <EventName Name>
struct NamedEvent {
    static constexpr std::string_view name{Name.text, sizeof(Name.text) - 1};
};

template <class E>
concept GameEvent = std::is_aggregate_v<E> && requires {
    { E::name } -> std::convertible_to<std::string_view>;
};

namespace detail {

enum class EventUse { Raised, Heard };

bool noteEventUse(std::string_view name, EventUse use);

// Each event that the code raises or hears notes so once, as the program starts.
template <GameEvent E, EventUse use>
inline const bool eventUseNoted = noteEventUse(E::name, use);

template <GameEvent E>
Event recordOf(const E& event) {
    Event record{.name = std::string(E::name)};
    if constexpr (requires { event.id; }) record.id = event.id;
    if constexpr (requires { event.level_id; }) record.level_id = event.level_id;
    if constexpr (requires { event.level; }) record.level = event.level;
    return record;
}

template <GameEvent E>
E eventOf(const Event& record) {
    E event;
    if constexpr (requires { event.id; }) event.id = record.id;
    if constexpr (requires { event.level_id; }) event.level_id = record.level_id;
    if constexpr (requires { event.level; }) event.level = record.level;
    return event;
}

}  // namespace detail

// A listener hears its event's struct, or nothing.
template <class L, class E>
concept EventListener = std::is_invocable_v<L&, const E&> || std::is_invocable_v<L&>;

// The game's bus, whose events are types: `dispatchEvent(HeroLevelChanged{.id = 12})`,
// `addEventListener<GoldChanged>(this, [this] { updateGold(); })`. A name that no struct declares does not compile.
class GameEvents {
public:
    template <GameEvent E, EventListener<E> L>
    ListenerHandle addEventListener(Tracked* owner, L listener) {
        static_cast<void>(detail::eventUseNoted<E, detail::EventUse::Heard>);
        return listen<E>(owner, std::move(listener));
    }

    template <GameEvent E>
    void dispatchEvent(const E& event = {}) {
        static_cast<void>(detail::eventUseNoted<E, detail::EventUse::Raised>);
        bus_.dispatchEvent(detail::recordOf(event));
    }

    void removeEventListener(ListenerHandle handle) { bus_.removeEventListener(handle); }
    void removeEventListenersByOwner(const Tracked* owner) { bus_.removeEventListenersByOwner(owner); }
    template <GameEvent E>
    void removeEventListenersByEvent() {
        bus_.removeEventListenersByEvent(E::name);
    }
    void removeAllEventListeners() { bus_.removeAllEventListeners(); }

    template <GameEvent E>
    bool hasEventListener() const {
        return bus_.hasEventListener(E::name);
    }
    void dumpAllEventListeners() const { bus_.dumpAllEventListeners(); }

private:
    // Tests hear and raise through it, so that they count neither as listeners nor as raisers of the game.
    friend class EventSpy;

    template <GameEvent E, EventListener<E> L>
    ListenerHandle listen(Tracked* owner, L listener) {
        return bus_.addEventListener(owner, E::name, [listener = std::move(listener)](const Event& record) mutable {
            if constexpr (std::is_invocable_v<L&, const E&>) {
                listener(detail::eventOf<E>(record));
            } else {
                listener();
            }
        });
    }

    EventBus bus_;
};

GameEvents& EventDispatcher();

// The names of the events that the game's code raises, and those that it hears.
const std::set<std::string, std::less<>>& raisedEvents();
const std::set<std::string, std::less<>>& heardEvents();

}  // namespace helper
