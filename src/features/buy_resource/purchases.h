#pragma once

#include <string_view>

#include "protocol/buy_resource_ids.h"

struct PurchaseStep;

// The row of the price table for the n-th purchase of a day; past its end, the last one.
const PurchaseStep& getBuyData(std::string_view key, int n);

// Opens that kind's purchase dialog, with CURRENCY_COMMON_LAYER_TAG at TIP_MSG_LAYER_ORDER. It checks no VIP level.
void openPurchaseDialog(BuyResourceId resource);
