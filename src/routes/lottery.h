#pragma once

#include <cstdint>

namespace routes::lottery {

void setWishingScore(std::int64_t score);

}  // namespace routes::lottery
