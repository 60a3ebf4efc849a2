/*
 * Delivers named events to listeners, which are kept under the upper-cased name in a map ordered
 * by handle. Handles come from one growing counter, so ascending handles give the order of
 * registration. A listener whose owner has died is passed over by dispatch and queries, and is
 * erased at the latest when another is added under its name. Apart from the bus, two sets collect
 * the names of events that code raises and hears.
 */
#include "base/events.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/log.h"
#include "base/state.h"

namespace helper {
namespace {

std::string upperCase(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

}  // namespace

ListenerHandle EventBus::addEventListener(Tracked* owner, std::string_view name, Listener listener) {
    if (name.empty()) fail("Event:addEventListener() - invalid eventName");
    Subscriptions& subscriptions = byName_[upperCase(name)];
    // The death of an owner erases nothing by itself, so the ended entries of this name are swept
    // before the new one goes in.
    std::erase_if(subscriptions, [](const auto& entry) { return entry.second.hasEnded(); });
    // The last field remembers that an owner was given: later, an empty weak reference alone could
    // mean a dead owner or none at all.
    subscriptions[++lastHandle_] = {std::move(listener), owner, owner != nullptr};
    return lastHandle_;
}

ListenerHandle EventBus::addEventListener(Tracked* owner, std::string_view name, std::function<void()> listener) {
    return addEventListener(owner, name, [listener = std::move(listener)](const Event&) { listener(); });
}

void EventBus::dispatchEvent(std::string_view name) { dispatchEvent({.name = std::string(name)}); }

void EventBus::dispatchEvent(Event event) {
    event.name = upperCase(event.name);
    const auto found = byName_.find(event.name);
    if (found == byName_.end()) return;

    // A listener may add and remove listeners, itself included, so each is looked up anew and called as a copy.
    std::vector<ListenerHandle> handles;
    // The handles are fixed before the first call: a listener added meanwhile waits for the next
    // event, and one removed meanwhile is no longer found.
    for (const auto& [handle, subscription] : found->second) handles.push_back(handle);
    for (const ListenerHandle handle : handles) {
        if (const Subscription* subscription = findLive(event.name, handle)) Listener{subscription->listener}(event);
        if (event.stopped) return debug_log("[Event] dispatchEvent() - break dispatching for event", event.name);
    }
}

const EventBus::Subscription* EventBus::findLive(const std::string& name, ListenerHandle handle) const {
    const auto subscriptions = byName_.find(name);
    if (subscriptions == byName_.end()) return nullptr;
    const auto found = subscriptions->second.find(handle);
    return found == subscriptions->second.end() || found->second.hasEnded() ? nullptr : &found->second;
}

void EventBus::removeEventListener(ListenerHandle handle) {
    // A handle does not tell its event, so every name is searched; an unknown handle changes
    // nothing.
    for (auto& [name, subscriptions] : byName_) {
        if (subscriptions.erase(handle)) debug_log("[Event] removeEventListener() - remove listener", handle, name);
    }
}

void EventBus::removeEventListenersByOwner(const Tracked* owner) {
    for (auto& [name, subscriptions] : byName_) {
        std::erase_if(subscriptions, [owner](const auto& entry) { return entry.second.owner == owner; });
    }
}

void EventBus::removeEventListenersByEvent(std::string_view name) {
    byName_.erase(upperCase(name));
    debug_log("[Event] removeAllEventListenersForEvent() - remove all listeners for event", name);
}

void EventBus::removeAllEventListeners() {
    byName_.clear();
    debug_log("[Event] removeAllEventListeners() - remove all listeners");
}

bool EventBus::hasEventListener(std::string_view name) const {
    const auto found = byName_.find(upperCase(name));
    // Finding the name is not enough, since its map may be empty after removals or hold only ended
    // entries.
    return found != byName_.end() &&
           std::ranges::any_of(found->second, [](const auto& entry) { return !entry.second.hasEnded(); });
}

void EventBus::dumpAllEventListeners() const {
    printLine("---- Event:dumpAllEventListeners() ----");
    for (const auto& [name, subscriptions] : byName_) {
        printLine("-- event: " + name);
        for (const auto& [handle, subscription] : subscriptions) {
            if (subscription.hasEnded()) continue;
            const std::string listener = readableTypeName(subscription.listener.target_type());
            printLine(fmt::format("--     listener: {}, handle: {}", listener, handle));
        }
    }
}

GameEvents& EventDispatcher() { return state<GameEvents>(); }

namespace {

// Filled as the program starts, and read only after.
std::set<std::string, std::less<>>& eventsOfUse(detail::EventUse use) {
    // Built on first use, so that initialisers in other source files can add names whatever order
    // those files start in.
    static std::set<std::string, std::less<>> raised;
    static std::set<std::string, std::less<>> heard;
    return use == detail::EventUse::Raised ? raised : heard;
}

}  // namespace

// True only for the first note of a name in its set. Returning a value lets the initialiser of a
// variable make the call.
bool detail::noteEventUse(std::string_view name, EventUse use) { return eventsOfUse(use).emplace(name).second; }

const std::set<std::string, std::less<>>& raisedEvents() { return eventsOfUse(detail::EventUse::Raised); }
const std::set<std::string, std::less<>>& heardEvents() { return eventsOfUse(detail::EventUse::Heard); }

}  // namespace helper
