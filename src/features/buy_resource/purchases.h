#pragma once

#include "protocol/buy_resource_ids.h"

// Opens that kind's purchase dialog, with CURRENCY_COMMON_LAYER_TAG at TIP_MSG_LAYER_ORDER. It checks no VIP level.
void openPurchaseDialog(BuyResourceId resource);
