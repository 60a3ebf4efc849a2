/*
 * Hands out the player-scoped store and restarts it from a pushed block.
 */
#include "player/buy_resource.h"

BuyResourceData& qxdata::BuyResource() { return state<BuyResourceData>(); }

void BuyResourceData::init(const BuyResourceBlock& block) {
    *this = {};
    bought_ = block;
}
