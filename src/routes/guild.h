#pragma once

namespace routes::guild {

// An open hub redraws itself.
void updateMainInfo();

}  // namespace routes::guild
