#pragma once

#include <string>

#include "base/accessors.h"
#include "base/state.h"

// Settings that the game and its host share.
class AppConfigData {
    bool quickPass_ = false;
    std::string channel_;

public:
    static constexpr Scope scope = Scope::Process;

    ACCESSORS(getQuickPassFlag, setQuickPassFlag, quickPass_)
    ACCESSORS(getPlatform, setPlatform, channel_)
};

inline AppConfigData& AppConfig() { return state<AppConfigData>(); }
