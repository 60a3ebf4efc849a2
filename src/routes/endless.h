#pragma once

#include "protocol/fight.h"

namespace routes::endless {

// Over the challenge hub. The caller sets the back step: false when it showed nothing.
bool openEndlessLevels();
void closeEndlessLevels();

// Over the battle, when a run's result has come.
void showEndLayer(const EndlessResult::Reply& result);

}  // namespace routes::endless
