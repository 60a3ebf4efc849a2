#include "routes/pending.h"

#include "routes/homestead.h"

namespace routes::homestead {

void updateMainInfo() { pendingRoute(); }

}  // namespace routes::homestead
