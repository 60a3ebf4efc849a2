#include "routes/pending.h"

#include "routes/stage.h"

void routes::stage::reopenMap() { pendingScreen(); }
