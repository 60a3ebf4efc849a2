#pragma once

#include <functional>

#include "protocol/summon.h"

// Asks for a draw and presents what it gave, whether or not the summon screen is still open by then; the reply's
// handler has stored it. `drawAgain` is what the hero results offer next.
void sendDraw(const DrawCommodity& draw, std::function<void()> drawAgain);

// Takes fresh counters, and redraws the summon screen and its badge: the handler of their reply.
void applyRecruitCounters(const GetBuyCommodityInfo::Reply& reply);
