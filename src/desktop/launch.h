#pragma once

#include "desktop/options.h"

// Sets up the desktop host, starts the game and shows the start scene. The window, the driver and the tests share it.
void launch(const LaunchOptions& options);
