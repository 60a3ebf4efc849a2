#pragma once

namespace routes::territory {

// "PVPTerritory_Layer", over the challenge hub, with the small top bar and a back step to the city; the caller adds
// its own back step on top: false when it showed nothing.
bool openTerritory();

// An open territory screen shows the fights that are left after a sweep.
void OnSweepUpdata();

}  // namespace routes::territory
