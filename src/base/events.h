#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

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

// The game's bus: `helper::EventDispatcher().addEventListener(this, "gold_changed", [this] { updateGold(); })`.
EventBus& EventDispatcher();

}  // namespace helper
