#include "routes/pending.h"

#include "routes/summon.h"

void routes::summon::initRecruitModel() { pendingRoute(); }
