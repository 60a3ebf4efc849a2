/*
 * Adds up attribute bonuses and raises them by a percentage, rounding down. Rounding the totals
 * and rounding each line can differ: two bonuses of 5 to one attribute, raised by 50 percent, make
 * 15 as a total but 7 and 7 as lines.
 */
#include "tables/game_data.h"

#include <cmath>

namespace GameData {
namespace {

// Dividing by 100.0 keeps the fraction that an integer division would drop: 25 raised by 50
// percent is 37.5, so 37.
double raised(double value, int percent) { return std::floor(value * (1 + percent / 100.0)); }

}  // namespace

MainAttrs GetDataAttr(std::span<const AttrBonus> bonuses) {
    MainAttrs total;
    for (const AttrBonus& bonus : bonuses) total.add(bonus.type, bonus.value);
    return total;
}

MainAttrs AttrAddPresent(std::span<const AttrBonus> bonuses, int percent) {
    MainAttrs total = GetDataAttr(bonuses);
    for (double* value : {&total.m_Atk, &total.m_Def, &total.m_HP, &total.m_Cri}) *value = raised(*value, percent);
    return total;
}

// The list is taken by value, so the caller's row keeps its own numbers.
AttrBonuses ArrAttrPresent(AttrBonuses bonuses, int percent) {
    for (AttrBonus& bonus : bonuses) bonus.value = raised(bonus.value, percent);
    return bonuses;
}

}  // namespace GameData
