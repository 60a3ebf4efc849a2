#include "tables/attributes.h"

namespace {

double MainAttrs::*memberOf(int code) {
    switch (code) {
        case g_attr_atk: return &MainAttrs::atk;
        case g_attr_def: return &MainAttrs::def;
        case g_attr_hp: return &MainAttrs::hp;
        case g_attr_cri: return &MainAttrs::cri;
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
    if (const auto member = memberOf(code)) this->*member += amount;
}

MainAttrs& MainAttrs::operator+=(const MainAttrs& other) {
    atk += other.atk;
    def += other.def;
    hp += other.hp;
    cri += other.cri;
    return *this;
}
