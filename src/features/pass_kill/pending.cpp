#include "routes/pending.h"

#include "routes/pass_kill.h"

namespace routes::pass_kill {

void UpdatePassKillLayer() { pendingRoute(); }

}  // namespace routes::pass_kill
