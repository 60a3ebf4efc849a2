#pragma once

namespace routes::guide {

// Starts the tutorial status that is due, on the running scene.
void checkGuide();

// For developers, with the flag `guide_test`.
void showTestPanel();
// An open test panel shows where the tutorial stands now.
void updateTestPanel();

}  // namespace routes::guide
