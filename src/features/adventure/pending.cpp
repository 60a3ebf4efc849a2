/*
 * Sends both adventure routes to the shared pending handlers, ignoring their arguments.
 */
#include "routes/pending.h"

#include "routes/adventure.h"

void routes::adventure::openAdventureBoard(int) { pendingScreen(); }
void routes::adventure::closeEventPanel(const std::string&) { pendingRoute(); }
