#include "routes/pending.h"

#include "routes/pet.h"

namespace routes::pet {

void openPetList() { pendingScreen(); }

}  // namespace routes::pet
