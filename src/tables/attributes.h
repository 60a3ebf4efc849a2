#pragma once

#include <span>
#include <vector>

#include "base/fields.h"

// A plain enumeration, since tables and the server carry the codes as numbers.
enum AttrCode : int {
    ATTR_NONE = 0,
    ATTR_ATK = 1,
    ATTR_DEF = 2,
    ATTR_HP = 3,
    ATTR_CRI = 4,
    ATTR_DAMAGE_UP = 5,    // in percent
    ATTR_DAMAGE_DOWN = 6,  // in percent
};

// One numbered pair of a row; type 0 is an empty line.
struct AttrBonus {
    int type = ATTR_NONE;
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
