#include "routes/pending.h"

#include "routes/guide.h"

void routes::guide::checkGuideOutsideCity() { pendingRoute(); }
void routes::guide::checkGuide() { pendingRoute(); }
void routes::guide::showTestPanel() { pendingRoute(); }
