#pragma once

namespace routes::guide {

// Starts a tutorial status that a new team level has unlocked, unless the main city is in the running scene.
void checkGuideOutsideCity();

// Starts the tutorial status that is due, on the running scene.
void checkGuide();

// For developers, with the flag `guide_test`.
void showTestPanel();
// An open test panel shows where the tutorial stands now.
void updateTestPanel();

}  // namespace routes::guide
