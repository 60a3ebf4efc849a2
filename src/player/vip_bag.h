#pragma once

#include <string>

#include "base/events.h"
#include "base/state.h"

// Raised by each gift bag bought.
struct MaxBagDone : helper::NamedEvent<"max_bag_done"> {};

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
