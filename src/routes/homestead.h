#pragma once

namespace routes::homestead {

// An open hub redraws itself.
void updateMainInfo();

}  // namespace routes::homestead
