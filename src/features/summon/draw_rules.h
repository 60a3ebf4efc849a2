#pragma once

#include "protocol/summon.h"
#include "tables/summons.h"

// How a draw would be paid at this moment.

// Negative once the wait for the next free draw is over.
std::int64_t secondsUntilFree(SummonId id);
int freeGoldDrawsLeft();
bool isFreeDraw(SummonId id);
bool holdsDrawTokens(SummonId id);

// With tokens when they are held, or else with the currency.
DrawCommodity paidDraw(SummonId id);
// The same, unless a free draw is due.
DrawCommodity cheapestDraw(SummonId id);
// Takes the tokens of a draw that the server granted out of the bag.
void spendDrawTokens(const DrawCommodity& draw);

std::string drawCurrencyIcon(SummonId id);
// The token's picture while enough are held, and then their count as "3/1"; or else the currency's and the price.
std::string drawCostIcon(SummonId id);
std::string drawCostText(SummonId id);

bool isFreeOfGold();
bool isFreeOfYuanbao();
bool isHasYunbaoItemTen();
// These are false until amulets are unlocked.
bool isFreeOfAmulet();
bool isHasAmuletItemTen();
