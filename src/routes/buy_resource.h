#pragma once

#include "protocol/buy_resource_ids.h"

enum class PurchaseOffer {
    Opened,
    Refused,  // the VIP level is too low
    AlreadyOpen,
};

namespace routes::buy_resource {

// Opens the purchase dialog. Only the diamond purchase opens over another one.
PurchaseOffer createBuyResource(BuyResourceId resource);

// An open purchase dialog turns to its panel that asks for a higher VIP level.
void showNotEnoughVipLevel();

}  // namespace routes::buy_resource
