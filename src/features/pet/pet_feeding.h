#pragma once

#include <array>
#include <cstdint>

#include "base/item_triple.h"

// The rules of feeding a pet, which the player's level caps.

// From the poorest to the richest.
inline constexpr std::array PET_FOODS{2006, 2007, 2008, 2009};
using PetFoodCounts = std::array<std::int64_t, PET_FOODS.size()>;

int petFoodValue(int foodId);

// The experience that the pet lacks to reach the player's level.
std::int64_t util_get_total_exp(int petId);
// Whether one more item of that value would take it past the player's level.
bool util_exp_is_full(int petId, int value);
// How many items one press may feed.
std::int64_t util_get_max_drink_cnt(int petId, int value, std::int64_t held);
// Fills the gap from the richest food down, and covers the rest with the poorest item that is spare.
ItemTriples util_compute_exp_tbl(const PetFoodCounts& held, std::int64_t gap);

// Feeds the stored record ahead of the server. That lasts until it is undone, or settled by the server's own record.
void local_eat_exp_item(int petId, int value);
void undoLocalFeeding(int petId);
void settleLocalFeeding(int petId);
