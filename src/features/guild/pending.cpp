#include "routes/pending.h"

#include "routes/guild.h"

namespace routes::guild {

void updateMainInfo() { pendingRoute(); }

}  // namespace routes::guild
