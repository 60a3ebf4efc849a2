#pragma once

namespace routes::hero_extras {

// With its top bar and back step.
void openTactics();

}  // namespace routes::hero_extras
