#pragma once

#include <vector>

#include "protocol/event_blocks.h"

namespace localserver {

class Session;

// Adds the day's buy-back counts and limits to the rows of the challenge stages, and the lunch's row.
void addBuyBackCounts(Session& s, std::vector<BuyBackRow>& rows);

}  // namespace localserver
