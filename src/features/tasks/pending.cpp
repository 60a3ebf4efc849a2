#include "routes/pending.h"

#include "routes/tasks.h"

void routes::tasks::initTaskModel() { pendingRoute(); }
