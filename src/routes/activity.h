#pragma once

#include <string>

namespace routes::activity {

// "ACTIVITY", at an activity or at a page of the client's own. Both leave the back step to the caller.
void openActivity(int activityId);
void openActivityPage(const std::string& pageName);

void openFortuneCat();

}  // namespace routes::activity
