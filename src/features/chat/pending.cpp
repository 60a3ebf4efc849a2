#include "routes/pending.h"

#include "routes/chat.h"

namespace routes::chat {

void removeAllData() { pendingRoute(); }

}  // namespace routes::chat
