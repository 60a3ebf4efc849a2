#pragma once

#include "tables/pay.h"
#include "ui/screen.h"

// The limited gifts on sale, up to four as tabs: the chosen one's contents, buys left and period.
class LimitGiftLayer : public Screen {
public:
    LimitGiftLayer();

    static LimitGiftLayer* find() { return getDialog<LimitGiftLayer>(); }

    // The live packs again; closes when none is left.
    void updateItem();
    void showItem(int position);
    void close() override;

private:
    void showPeriod(const PayPack& pack);

    std::vector<int> packs_;  // product indexes, by tab
    int current_id = 1;
    Weak<ImageView> imgbg = widget("center.bg");
    Weak<Button> buybtn = widget("center.bg.buybtn");
    Weak<Text> lefttimes = widget("center.bg.lefttimes");
    Weak<Text> date = widget("center.bg.date");
    Weak<ListView> listview = widget("center.bg.listview");
};
