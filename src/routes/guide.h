#pragma once

#include <functional>
#include <optional>

#include "engine/geometry.h"

class Node;

namespace routes::guide {

// Starts the tutorial status that is due, on the running scene.
void checkGuide();

// In world coordinates, the tip of the tutorial's step while it shows, which a walker's bubble gives way to.
std::optional<Rect> shownTip();

// Tells `owner`, for as long as it lives, each time the tutorial has placed its step's tip again, as after the window's
// size changed: what stands beside the tip goes where it now stands.
void onTipPlaced(Node* owner, std::function<void()> listener);

// In world coordinates, the banner of a step that announces a new feature, while it shows: a tip keeps clear of the
// bubbles of the screen under it, and they keep clear of the banner.
std::optional<Rect> shownBanner();

// For developers, with the flag `guide_test`.
void showTestPanel();
// An open test panel shows where the tutorial stands now.
void updateTestPanel();

}  // namespace routes::guide
