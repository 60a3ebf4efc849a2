#pragma once

class Driver;

// Whether the game waits in the developer's start-up, whose way in is its test login.
bool isInDeveloperStartUp(const Driver& game);
