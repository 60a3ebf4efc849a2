#include "player/base.h"

BaseData& qxdata::Base() { return state<BaseData>(); }

void BaseData::init(const ProfileBlock& block) {
    *this = {};
    initProfile(block);
}
