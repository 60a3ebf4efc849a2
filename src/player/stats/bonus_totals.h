#pragma once

#include <initializer_list>
#include <map>

// Talents and titles, summed by the group of heroes that they serve and by attribute code.
class BonusTotals {
public:
    void add(int group, int code, bool isPercent, double value);

    double flat(std::initializer_list<int> groups, int code) const;
    // A fraction. Flat damage increase counts as a percentage of attack, and flat damage reduction of defence.
    double percent(std::initializer_list<int> groups, int code) const;

private:
    using Totals = std::map<std::pair<int, int>, double>;
    static double valueOf(const Totals& totals, int group, int code);

    Totals m_buffs, m_buffpercents;
};

// The code whose value is a percentage of that attribute; 0 for HP and crit.
int percentCodeOf(int code);
