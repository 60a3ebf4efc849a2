#pragma once

#include <span>
#include <vector>

#include "base/fields.h"
#include "base/game_constants.h"

// The codes that follow the four basic ones; their values are percentages.
enum PercentAttributeCode : int { g_attr_damage_up = 5, g_attr_damage_down = 6 };

// One numbered pair of a row; type 0 is an empty line.
struct AttrBonus {
    int type = 0;
    double value = 0;
    FIELDS(type, value)

    bool operator==(const AttrBonus&) const = default;
};

using AttrBonuses = std::vector<AttrBonus>;

double sumOfAttr(std::span<const AttrBonus> bonuses, int code);

// The four main attributes: a total, or a row's columns "atk", "def", "hp" and "cri".
struct MainAttrs {
    double m_Atk = 0, m_Def = 0, m_HP = 0, m_Cri = 0;
    FIELDS(group(m_Atk, "atk"), group(m_Def, "def"), group(m_HP, "hp"), group(m_Cri, "cri"))

    // 0 for any other code.
    double of(int code) const;
    void add(int code, double amount);
    // The other's four values added into this total.
    MainAttrs& AddDataAttr(const MainAttrs& other);
    bool operator==(const MainAttrs&) const = default;
};
