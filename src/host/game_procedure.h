#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/state.h"

// The host's own scenes.
struct HostProcedure {
    static constexpr Scope scope = Scope::Process;

    // Tears down the game's scene and shows the start scene, which checks for updates again.
    std::function<void()> enterStartSceneAfterLogout = [] {};
    // Ends the newcomer's first battle at once.
    std::function<void()> finishGuideLevel = [] {};
    // Shows the host's bulletin; false when there is none to show.
    std::function<bool()> showBulletin = [] { return false; };
};

inline HostProcedure& GameProcedure() { return state<HostProcedure>(); }

// Timing marks.
struct HostProfiler {
    static constexpr Scope scope = Scope::Process;

    std::function<void(std::string_view mark)> enter = [](std::string_view) {};
    std::function<void(std::string_view mark)> leave = [](std::string_view) {};
};

inline HostProfiler& ProfileMgr() { return state<HostProfiler>(); }
