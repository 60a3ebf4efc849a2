#pragma once

#include <functional>
#include <string>

#include "protocol/jump_ids.h"

#include "routes/jump_params.h"

namespace routes::city {

// Closes the screens above the main city and opens the jump's; does nothing for a jump that has none.
void jumpToUI(int jumpType, const JumpParams& parameters = {});

// What the back button does next.
void pushBackStep(std::function<void()> step);
// Makes it the only step.
void restartBackSteps(std::function<void()> step);
void clearBackSteps();

// Makes a new main city and shows it.
void openMainCity();
// An open main city redraws itself on coming to the front.
void updateWhenShow();

// The top bar in its small form, which hides the main city; with a title picture unless the path is empty.
void showSmallTopMenu(const std::string& titleImage);
// Its other forms: the city's; the homestead's, with the player's name, avatar and environment; the back button alone.
// All make the bar when there is none.
void showBigTopMenu();
void showHomeTopMenu();
void showBackOnlyTopMenu();

// An open top bar shows the team level again.
void updateTopMenuLevel();

// An open main city redraws one button: the tip bags', the limited gifts', the festival's.
void updateSilkbagBtn();
void updateLimitGift();
void updateTopicBtn();

}  // namespace routes::city
