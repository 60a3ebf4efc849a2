#include "routes/pending.h"

#include "routes/login.h"

void routes::login::sdkSetUserInfo(const std::string&) { pendingRoute(); }
