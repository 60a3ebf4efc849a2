#pragma once

#include <functional>
#include <optional>
#include <string>

struct PlayerKey;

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
// The homestead's items alone, over the homestead, with a close button of its own.
void openHomePackage();
// An open bag lists its items again.
void UpdatePackageLayer();

// Asks how many of an item to give to that friend.
void openPackageSend(int type, int id, const PlayerKey& receiver, const std::string& receiverName);

// Fills the quick-buy dialog, which is opened first unless "QuickBuyLayer_Layer" is open.
void ShowQuikBuy(QuickBuyOffer offer);

// The list of the places where an item can be had.
void openJumpto(int type, int id);
// The same in words, for equipment star materials, awakening stones and the ascend material 5007.
void openPropOrigin(int type, int id);

}  // namespace routes::bag
