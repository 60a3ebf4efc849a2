#pragma once

#include <functional>
#include <string>

#include "base/state.h"

// While an app store reviews the game every feature is open, the tutorial is skipped and the pay list is short.
struct ReviewMode {
    static constexpr Scope scope = Scope::Process;
    bool on = false;
    std::string reviewerNick;  // a role of this name switches it on for good; empty for none
    std::function<std::string()> playerNick;
};

namespace sdk {

// Never on Android, where the flag shows only in `GetAndroidDebug`.
bool GetIOSDebug();
bool GetAndroidDebug();
void SetIOSDebug();

}  // namespace sdk
