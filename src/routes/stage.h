#pragma once

namespace routes::stage {

// The stage map, at the mode and chapter that it showed last.
void reopenMap();

}  // namespace routes::stage
