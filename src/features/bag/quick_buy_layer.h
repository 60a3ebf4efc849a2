#pragma once

#include "routes/bag.h"
#include "ui/screen.h"

struct ShopRow;

// Buys, or exchanges for a choice pack, one row of a shop in an amount picked by step buttons.
class QuickBuyLayer : public ZEKDialogBase {
public:
    QuickBuyLayer();

    void ShowQuikBuy(QuickBuyOffer offer);

private:
    bool isExchange() const { return offer_.showMode == "zixuan"; }
    const ShopRow& row() const;
    void step(int change);
    void UpdateMoney();
    void confirm();

    QuickBuyOffer offer_;
    int amount_ = 1;
};
