#pragma once

#include "ui/screen.h"

// What the confirmation of a pay product with a look of its own is given, from the product's record.
struct CustomBuyInfo {
    int index = 0;        // of the product
    int costNum = 0;      // its price, in the wallet's currency
    int custom_show = 0;  // which of the popup's two panels shows it: 1 or 2
};

// The confirmation of such a product: its panel and title, its price, and the purchase. It stays open until the
// purchase has gone through or the player closes it.
class CustomBuyLayer : public Screen {
public:
    explicit CustomBuyLayer(const CustomBuyInfo& info);

    void closeSelf() { close(); }

    static CustomBuyLayer* find();

private:
    void buyItem() const;

    CustomBuyInfo info_;
};
