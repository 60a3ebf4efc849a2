/*
 * Sums bonuses under pairs of hero group and attribute code, with flat values and percentages in
 * separate maps. add fills them, and flat and percent read them for whichever groups the caller
 * says a hero belongs to.
 */
#include "player/stats/bonus_totals.h"

#include "base/found.h"
#include "base/game_constants.h"
#include "tables/attributes.h"

int percentCodeOf(int code) {
    switch (code) {
        case g_attr_atk: return g_attr_damage_up;
        case g_attr_def: return g_attr_damage_down;
        default: return 0;
    }
}

void BonusTotals::add(int group, int code, bool isPercent, double value) {
    (isPercent ? m_buffpercents : m_buffs)[{group, code}] += value;
}

double BonusTotals::valueOf(const Totals& totals, int group, int code) {
    const auto total = lookup(totals, std::pair(group, code));
    // A pair that was never added reads as 0.
    return total ? *total : 0;
}

double BonusTotals::flat(std::initializer_list<int> groups, int code) const {
    double sum = 0;
    for (const int group : groups) sum += valueOf(m_buffs, group, code);
    return sum;
}

double BonusTotals::percent(std::initializer_list<int> groups, int code) const {
    double sum = 0;
    for (const int group : groups) sum += valueOf(m_buffpercents, group, code) / 100;
    // HP and crit have no such code, so they skip this step. For attack, a stored percentage of 10
    // and a flat damage increase of 5 give 0.15.
    if (const int percentCode = percentCodeOf(code)) {
        for (const int group : groups) sum += valueOf(m_buffs, group, percentCode) / 100;
    }
    return sum;
}
