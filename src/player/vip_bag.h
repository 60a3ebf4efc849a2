#pragma once

#include <string>

#include "base/state.h"

// Which VIP levels' gift bags were bought.
class VipBagData {
    std::string bought_;

public:
    static constexpr Scope scope = Scope::Player;

    void init(std::string bitmap) { bought_ = std::move(bitmap); }
    bool hasBagDone(int vipLevel) const;
    void setBagDone(int vipLevel);
};

namespace qxdata {
VipBagData& VipBag();
}
