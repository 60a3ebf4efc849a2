#pragma once

#include "protocol/fight.h"

// What the board calls on the panels that stay open through several finish replies, when they are open.
void refreshTradingPost();
void refreshVault(const AdventureFinish::Reply& reply);

// The trading post writes gold at or above ten thousand in units of ten thousand, with one decimal cut off.
std::string ownedAmountText(const ItemTriple& cost, std::int64_t owned);

// The fewest items whose furnace value covers the lack, at most those owned.
std::int64_t mostToSmelt(std::int64_t lacking, int valueOfOne, std::int64_t owned);
