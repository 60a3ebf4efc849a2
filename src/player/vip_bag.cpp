#include "player/vip_bag.h"

#include "base/bitmap.h"
#include "base/events.h"

VipBagData& qxdata::VipBag() { return state<VipBagData>(); }

bool VipBagData::hasBagDone(int vipLevel) const { return isBitSet(bought_, vipLevel); }

void VipBagData::setBagDone(int vipLevel) {
    setBitMapStatusByIndex(bought_, vipLevel);
    helper::EventDispatcher().dispatchEvent("max_bag_done");
}
