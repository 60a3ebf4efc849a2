#pragma once

#include <functional>
#include <string>

#include "base/log.h"
#include "base/state.h"

// What the game tells its host app of its own life. The host replaces what it wants to hear of.
struct HostFunctions {
    static constexpr Scope scope = Scope::Process;

    // "android", "ios", or a desktop system's name.
    std::string platformName = "linux";

    // The texts are loaded; the tables are not yet.
    std::function<void()> gameStartUp = [] {};

    // Takes each report of the error hook.
    std::function<void(std::string_view report)> writeErrorLog = printLine;

    // Without the limit every stage is open.
    std::function<bool()> getEnableStageLimitFlag = [] { return true; };
    // The tutorial's switch. While it is off every feature is open.
    std::function<bool()> getEnableGuideFlag = [] { return false; };

    // The analytics hook, called once for every team level gained.
    std::function<void(int level)> td_level_event = [](int) {};

    bool isPhone() const { return platformName == "android" || platformName == "ios"; }
};

inline HostFunctions& NativeFunctions() { return state<HostFunctions>(); }
