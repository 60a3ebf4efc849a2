#include "tables/attributes.h"

namespace {

double MainAttrs::*memberOf(int code) {
    switch (code) {
        case ATTR_ATK: return &MainAttrs::atk;
        case ATTR_DEF: return &MainAttrs::def;
        case ATTR_HP: return &MainAttrs::hp;
        case ATTR_CRI: return &MainAttrs::cri;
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
