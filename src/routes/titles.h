#pragma once

namespace routes::titles {

// With its top bar and back step.
void openTitles();

}  // namespace routes::titles
