#pragma once

#include <source_location>

// The body of a route whose feature does not exist yet: it logs the route's name.
void pendingRoute(std::source_location route = std::source_location::current());

// The same for a route that should open a screen: the player is also told that it is not available.
void pendingScreen(std::source_location route = std::source_location::current());
