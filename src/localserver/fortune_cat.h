#pragma once

#include "protocol/activity.h"

namespace localserver {

class Session;

// One use of the lucky cat: pays the next use's diamonds and returns a drawn amount.
ReceiveActiveBonus::Reply feedFortuneCat(Session& s, int activityId);

}  // namespace localserver
