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

// The four main attributes as table columns.
struct MainAttrs {
    double atk = 0, def = 0, hp = 0, cri = 0;
    FIELDS(atk, def, hp, cri)

    // 0 for any other code.
    double of(int code) const;
    void add(int code, double amount);
    MainAttrs& operator+=(const MainAttrs& other);
    bool operator==(const MainAttrs&) const = default;
};
