#include "routes/pending.h"

#include "routes/guide.h"

void routes::guide::checkGuideOutsideCity() { pendingRoute(); }
