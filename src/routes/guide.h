#pragma once

#include <optional>

#include "engine/geometry.h"

namespace routes::guide {

// Starts the tutorial status that is due, on the running scene.
void checkGuide();

// In world coordinates, the tip of the tutorial's step while it shows, which a walker's bubble gives way to.
std::optional<Rect> shownTip();

// In world coordinates, the banner of a step that announces a new feature, while it shows: a tip keeps clear of the
// bubbles of the screen under it, and they keep clear of the banner.
std::optional<Rect> shownBanner();

// For developers, with the flag `guide_test`.
void showTestPanel();
// An open test panel shows where the tutorial stands now.
void updateTestPanel();

}  // namespace routes::guide
