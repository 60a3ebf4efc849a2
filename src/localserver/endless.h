#pragma once

#include "localserver/other_players.h"
#include "localserver/session.h"

// The endless levels' scores of today, by which their ranking of today goes.
namespace localserver {

std::int64_t endlessScoreToday(Session& s);
std::int64_t endlessScoreToday(const OtherPlayer& player);
// 0 without a score today.
int endlessRankToday(Session& s);

}  // namespace localserver
