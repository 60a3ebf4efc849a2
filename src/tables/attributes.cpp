/*
 * Maps attribute codes to the fields of MainAttrs and totals bonuses by code.
 */
#include "tables/attributes.h"

namespace {

// A pointer to member fits whichever MainAttrs it is applied to, so of() and add() share this one
// switch and cannot disagree about a code; nullptr stands for a code outside the four.
double MainAttrs::*memberOf(int code) {
    switch (code) {
        case g_attr_atk: return &MainAttrs::m_Atk;
        case g_attr_def: return &MainAttrs::m_Def;
        case g_attr_hp: return &MainAttrs::m_HP;
        case g_attr_cri: return &MainAttrs::m_Cri;
        default: return nullptr;
    }
}

}  // namespace

double sumOfAttr(std::span<const AttrBonus> bonuses, int code) {
    double sum = 0;
    for (const AttrBonus& bonus : bonuses) {
        if (bonus.type == code) sum += bonus.value;
    }
    return sum;
}

double MainAttrs::of(int code) const {
    const auto member = memberOf(code);
    return member ? this->*member : 0;
}

void MainAttrs::add(int code, double amount) {
    // Such a code, g_attr_damage_up for one, changes nothing.
    if (const auto member = memberOf(code)) this->*member += amount;
}

MainAttrs& MainAttrs::AddDataAttr(const MainAttrs& other) {
    m_Atk += other.m_Atk;
    m_Def += other.m_Def;
    m_HP += other.m_HP;
    m_Cri += other.m_Cri;
    return *this;
}
