#pragma once

#include <functional>
#include <set>
#include <string>

#include "base/events.h"

namespace helper {

// Named timers that fire once a second, for what goes on whichever screen is open.
class TimerService {
public:
    // Forgets every timer and begins a new tick.
    void start();

    // Does nothing when the name is already active.
    void addTimer(const std::string& name, std::function<void()> listener);
    void removeTimer(const std::string& name);

private:
    void tick();

    EventBus bus_;
    std::set<std::string> active_;
};

TimerService& Timer();

}  // namespace helper
