#pragma once

#include <functional>
#include <string>

#include "protocol/jump_ids.h"

namespace routes::city {

// Closes the screens above the main city and opens the jump's; does nothing for a jump that has none.
void jumpToUI(int jumpType, int parameter = 0);

// What the back button does next.
void pushBackStep(std::function<void()> step);

// The top bar in its small form, which hides the main city; with a title picture unless the path is empty.
void showSmallTopMenu(const std::string& titleImage);

}  // namespace routes::city
