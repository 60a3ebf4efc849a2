#pragma once

namespace routes::guide {

// Starts a tutorial status that a new team level has unlocked, unless the main city is in the running scene.
void checkGuideOutsideCity();

}  // namespace routes::guide
