#pragma once

#include <memory>

#include "desktop/options.h"

class HostSocket;

// To the server that the options name, or else to the built-in one.
std::shared_ptr<HostSocket> openSocket(const LaunchOptions& options);

// Sets up the desktop host, starts the game and shows the start scene. The window, the driver and the tests share it.
void launch(const LaunchOptions& options, std::shared_ptr<HostSocket> socket);
