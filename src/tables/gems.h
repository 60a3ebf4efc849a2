#pragma once

#include <functional>

#include "tables/equipment.h"

// Nothing for an empty socket, or past the last level.
Record<GemLevel> gemLevelRow(int slot, int socket, int level);

// The lower gems that make one of `gemId`, the highest first; none when those that are held do not suffice.
ItemTriples gemsToCombine(int gemId, const std::function<std::int64_t(int gemId)>& held);
