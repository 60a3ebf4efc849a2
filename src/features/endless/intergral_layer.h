#pragma once

#include <functional>

#include "protocol/endless.h"

// The popup of the endless levels' score rewards: today's, by the day's total, and the record's, by the best run.
// There is one at most; its claims are answered through the reply table.
namespace InfiniteIntergralLayer {

// `onClosed` may be empty.
void show(std::function<void()> onClosed);
void close();

// The claim replies: today's set and the record's.
void getRankingScore(const EndlessBonusReply& reply);
void getHistoryScore(const EndlessBonusReply& reply);

}  // namespace InfiniteIntergralLayer
