#pragma once

#include "protocol/activity.h"

namespace localserver {

class Session;

// The claims of the activities that sell rather than reward: each pays and gives as its type says.
ReceiveActiveBonus::Reply sellFlashHero(Session& s, const ReceiveActiveBonus& request);
ReceiveActiveBonus::Reply sellOffer(Session& s, const ReceiveActiveBonus& request);

// Makes the rows that the team level, the VIP level or a purchase decide agree with the role.
void settleActivities(Session& s);

}  // namespace localserver
