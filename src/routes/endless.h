#pragma once

#include "protocol/fight.h"

namespace routes::endless {

void showEndLayer(const EndlessResult::Reply& result);
void markNewBest(const EndlessResult::Reply& result);

}  // namespace routes::endless
