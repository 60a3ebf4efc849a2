#pragma once

#include <functional>
#include <optional>
#include <string>

// A shop row to buy from in a quantity of the player's choice.
struct QuickBuyOffer {
    int type = 0;
    int id = 0;
    std::function<void()> onBought = {};
    std::function<void()> onCancel = {};
    int defaultCount = 1;
    std::string shopName = "quick_shop";
    std::string showMode = {};           // "zixuan" for the optional-item exchange
    std::optional<int> limitCount = {};  // the exchanges that are left
};

namespace routes::bag {

// "Package_Layer", with PACKAGE_LAYER_TAG. The caller sets the top bar and the back step.
void openPackage();
// An open bag redraws itself.
void UpdatePackageLayer();

// Fills the quick-buy dialog, which is opened first unless "QuickBuyLayer_Layer" is open.
void ShowQuikBuy(QuickBuyOffer offer);

// The list of the places where an item can be had.
void openJumpto(int type, int id);

}  // namespace routes::bag
