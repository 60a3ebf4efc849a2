#pragma once

namespace routes::territory {

// An open territory screen shows the fights that are left after a sweep.
void OnSweepUpdata();

}  // namespace routes::territory
