#pragma once

#include "protocol/message.h"

namespace routes::player {

// Writes the balances that start every reply into the currency store.
void handleBaseInfo(const ReplyBaseInfo& base);

}  // namespace routes::player
