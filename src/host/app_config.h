#pragma once

#include "base/accessors.h"
#include "base/state.h"

// Switches that the game hands to its host.
class AppConfigData {
    bool quickPass_ = false;

public:
    static constexpr Scope scope = Scope::Process;

    ACCESSORS(getQuickPassFlag, setQuickPassFlag, quickPass_)
};

inline AppConfigData& AppConfig() { return state<AppConfigData>(); }
