#pragma once

namespace routes::app {

// After the resource files have changed: starts the game's state afresh and reads them again.
void reloadResources();

}  // namespace routes::app
