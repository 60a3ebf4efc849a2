#include "routes/pending.h"

#include "routes/arena.h"

void routes::arena::markNewBest(const ArenaResult::Reply&) { pendingRoute(); }
