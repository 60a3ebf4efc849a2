#pragma once

#include "base/events.h"
#include "base/state.h"
#include "tables/guidance.h"

// Where the tutorial stands. It starts from the player's record, and only the tutorial moves it.
struct GuideProgress {
    static constexpr Scope scope = Scope::Player;

    GuideProgress();

    GuidePosition position;
    bool isInGuide = false;
};

inline GuideProgress& guideProgress() { return state<GuideProgress>(); }
inline bool isNowInGuide() { return guideProgress().isInGuide; }

// Raised when the player is refused a feature that the tutorial has not opened: `id` is its FunctionId.
struct LockedFunctionAsked : helper::NamedEvent<"locked_function_asked"> {
    int id = 0;
};

// Features open as the tutorial advances. Both take a FunctionId; one that the table lacks is open.
bool isFunctionOpen(int functionId);
void showLockMsg(int functionId);

// Whether the feature is open; the player is told when it is not.
bool checkFunctionOpen(int functionId);
