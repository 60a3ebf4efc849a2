/*
 * Sends the three pet routes to pendingScreen and ignores their arguments.
 */
#include "routes/pending.h"

#include "routes/pet.h"

namespace routes::pet {

void openPetList() { pendingScreen(); }
void openPetSlots(int) { pendingScreen(); }
void openPetSkill(int, int) { pendingScreen(); }

}  // namespace routes::pet
