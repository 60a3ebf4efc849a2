/*
 * Both test panel routes end in `pendingRoute`; `GuideManager` asks for the update only under
 * `guide_test`.
 */
#include "routes/pending.h"

#include "routes/guide.h"

void routes::guide::showTestPanel() { pendingRoute(); }
void routes::guide::updateTestPanel() { pendingRoute(); }
