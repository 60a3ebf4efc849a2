#pragma once

#include <cstdint>

namespace routes::lottery {

void setWishingScore(std::int64_t score);

// An open treasure dig shows the day's data again.
void updateTimeTreasure();

}  // namespace routes::lottery
