#pragma once

#include <string>

namespace routes::activity {

// "ACTIVITY", at an activity or at a page of the client's own. Both leave the back step to the caller.
void openActivity(int activityId);
void openActivityPage(const std::string& pageName);

void openFortuneCat();

// The hub at its first activity, and the lanterns: both leave the back step to the caller.
void openDefaultActivity();
void openFlowerLantern();

// The gifts for a new player's time online.
void openNewPlayerOnline();

}  // namespace routes::activity
