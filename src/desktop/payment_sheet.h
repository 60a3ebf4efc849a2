#pragma once

#include <cstdint>
#include <functional>

// The platform store's sheet for a top-up of the wallet: the product, its price, confirm or cancel.
struct WalletProduct {
    std::int64_t amount = 0;  // of the wallet's currency
    std::int64_t price = 0;   // in dong
};

void showPaymentSheet(const WalletProduct& product, std::function<void()> onPaid, std::function<void()> onCancelled);
