#pragma once

#include <string>

#include "base/item_triple.h"
#include "ui/common_tip.h"
#include "ui/dialog.h"

class DialogFrame;

// What a purchase dialog offers.
struct ShopGoods {
    int gainType = 0;
    int gainID = 0;
    std::int64_t gainNum = 0;
    std::int64_t costNum = 0;
    std::string costIcon;  // the currency's picture
};

namespace helper::Dialog {

// Shows the first award under that name. Its fanfare plays even when an open award dialog makes it show nothing.
void ShowAwards(const ItemTriples& awards, std::string_view name = {}, Callback onClose = {});

// It checks nothing, and several may be open.
DialogFrame* ShowShopBuy(const ShopGoods& goods, Callback onBuy = {});

}  // namespace helper::Dialog

namespace helper::CommonTip {

// "name x3", with only the " x" in the base colour.
void showItem(int type, int id, std::int64_t count, Color baseColor = colors::white);

}  // namespace helper::CommonTip
