#pragma once

#include "base/state.h"

// While an app store reviews the game every feature is open, the tutorial is skipped and the pay list is short.
struct ReviewMode {
    static constexpr Scope scope = Scope::Process;
    bool on = false;
};

namespace sdk {
inline bool GetIOSDebug() { return state<ReviewMode>().on; }
}  // namespace sdk
