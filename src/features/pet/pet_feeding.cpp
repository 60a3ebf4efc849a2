/*
 * Works out how much food a pet can take under the player's level, and feeds it locally before the
 * server answers. Local feeding changes the stored pet record itself and keeps the experience from
 * before the first item; undoing writes that back, settling drops it. Each run of local feeding
 * must end in one of the two, or the next run would undo to an outdated value.
 */
#include "features/pet/pet_feeding.h"

#include <algorithm>

#include "base/item_type.h"
#include "base/number.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/stats/carried_bonuses.h"
#include "tables/items.h"
#include "tables/pets.h"

namespace {

// Serves as the cap when the player's level has no row in the pet's table.
constexpr std::int64_t EXP_BEYOND_THE_TABLE = 9999999;

struct LocalFeeding {
    static constexpr Scope scope = Scope::Player;
    std::map<int, std::int64_t> confirmedExp;  // of the pets that were fed ahead of the server
};

std::int64_t expOf(int petId) { return qxdata::Pet().getPetServerData(petId)->m_iExp; }

void setExp(int petId, std::int64_t exp) {
    PetRow& pet = *qxdata::Pet().getPetServerData(petId);
    pet.m_iExp = exp;
    // The level is derived anew, so the two fields cannot drift apart.
    pet.m_iLevel = PetConfig::calculateLevel(petId, exp);
}

}  // namespace

int petFoodValue(int foodId) { return exp_drink_xml_data(foodId)->value; }

std::int64_t util_get_total_exp(int petId) {
    const auto cap = atPosition(getPetDataByID(petId)->leveldata, qxdata::Base().getLevel());
    return (cap ? cap->exp_value : EXP_BEYOND_THE_TABLE) - expOf(petId);
}

bool util_exp_is_full(int petId, int value) {
    return PetConfig::calculateLevel(petId, expOf(petId) + value) > qxdata::Base().getLevel();
}

std::int64_t util_get_max_drink_cnt(int petId, int value, std::int64_t held) {
    // Rounds up, so the last item may overshoot: a gap of 250 with items of 100 gives (250 + 99) /
    // 100 = 3.
    return std::min(held, floorDivide(util_get_total_exp(petId) + value - 1, value));
}

ItemTriples util_compute_exp_tbl(const PetFoodCounts& held, std::int64_t gap) {
    PetFoodCounts chosen{};
    // With foods worth 10, 50, 100 and 500 in good supply, a gap of 735 takes one 500, two 100s
    // and three 10s, leaving 5.
    for (std::size_t i = PET_FOODS.size(); i-- > 0 && gap > 0;) {
        const int value = petFoodValue(PET_FOODS[i]);
        chosen[i] = std::min(held[i], floorDivide(gap, value));
        gap -= chosen[i] * value;
    }
    // The first place where chosen and held differ is the poorest food with an item left; in the
    // example one more 10 covers the last 5.
    const auto spare = std::ranges::mismatch(chosen, held).in1;
    if (gap > 0 && spare != chosen.end()) ++*spare;

    ItemTriples items;
    for (std::size_t i = 0; i < PET_FOODS.size(); ++i) {
        if (chosen[i] > 0) items.push_back({ITEM_EXP_DRINK, PET_FOODS[i], chosen[i]});
    }
    return items;
}

void local_eat_exp_item(int petId, int value) {
    // try_emplace keeps the first value through a run of items, and must come before setExp
    // changes it.
    state<LocalFeeding>().confirmedExp.try_emplace(petId, expOf(petId));
    setExp(petId, expOf(petId) + value);
}

void undoLocalFeeding(int petId) {
    if (const auto entry = state<LocalFeeding>().confirmedExp.extract(petId)) setExp(petId, entry.mapped());
}

void settleLocalFeeding(int petId) { state<LocalFeeding>().confirmedExp.erase(petId); }
