#pragma once

#include "protocol/activity.h"

namespace localserver {

class Session;

// Lights a flower of the current lantern's open layer, once the candles reach the first flower not yet lit.
ReceiveActiveBonus::Reply lightFlower(Session& s, const ReceiveActiveBonus& request);

}  // namespace localserver
