#pragma once

#include "protocol/activity.h"

namespace localserver {

class Session;

// Gives the reward of a hero of the collection once, after the player has recruited that hero.
ReceiveActiveBonus::Reply claimHeroCollection(Session& s, const ReceiveActiveBonus& request);

}  // namespace localserver
