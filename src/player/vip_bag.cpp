/*
 * Keeps one bit per VIP level in a string, and sets the bit before raising the event, so listeners
 * already see the bag as bought.
 */
#include "player/vip_bag.h"

#include "base/bitmap.h"

VipBagData& qxdata::VipBag() { return state<VipBagData>(); }

bool VipBagData::hasBagDone(int vipLevel) const { return isBitSet(bought_, vipLevel); }

void VipBagData::setBagDone(int vipLevel) {
    setBitMapStatusByIndex(bought_, vipLevel);
    helper::EventDispatcher().dispatchEvent<MaxBagDone>();
}
