#pragma once

#include "localserver/session.h"
#include "protocol/activity.h"

namespace localserver {

// The task and exchange lists of the themed campaign, which keep their state in the activity book.
bool isThemeActivity(int activityId);
ReceiveActiveBonus::Reply claimTheme(Session& s, const ReceiveActiveBonus& request);

}  // namespace localserver
