#pragma once

#include <optional>

#include "base/item_triple.h"
#include "ui/screen.h"

// A popup that holds CURRENCY_COMMON_LAYER_TAG, and is told when the day's limit refuses its purchase.
class PurchaseView : public Screen {
public:
    virtual void showNotEnoughVipLevel() = 0;

protected:
    PurchaseView(std::string_view layout, std::string_view name);

    static void showCardState(Text* state, bool active);
};

struct BuyDialogData {
    std::string desc;
    int currTimes = 1;  // the number of this purchase today
    ItemTriple price;
    std::optional<int> get_item_type = {};
    double dailyBuff = 0;  // today's multiplier of the price; 0 for none
};

// Offers one more of a rationed resource. The server's refusals turn it to its limit form or its top-up form.
class CurrenyCommonLayer : public PurchaseView {
public:
    CurrenyCommonLayer();

    void setData(const BuyDialogData& data);
    void setCallback(std::function<void()> onConfirm);
    void hideTitle();
    void showNotEnoughVipLevel() override;
    void showNotEnoughMoney();

    Weak<Button> confirmBtn = widget("center.Panel_5.Button_4");

private:
    void showForm(std::string_view form);
};
