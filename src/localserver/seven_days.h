#pragma once

#include "localserver/session.h"
#include "protocol/activity.h"

namespace localserver {

// Whether the activity is one of the lists of a role's first days.
bool isSevenDayActivity(int activityId);
// Takes the reward of a goal reached, or buys an offer, of those days.
ReceiveActiveBonus::Reply claimSevenDay(Session& s, const ReceiveActiveBonus& request);

}  // namespace localserver
