/*
 * Carries out the bag's routes for the rest of the program by finding or opening its screens.
 * Refreshing does nothing while no bag is open, so callers needn't check first.
 */
#include "features/bag/amount_dialogs.h"
#include "features/bag/package_layer.h"
#include "features/bag/quick_buy_layer.h"
#include "player/base.h"
#include "protocol/wire.h"
#include "routes/bag.h"

namespace routes::bag {

void openPackage() { findOrOpenScreen<PackageLayer>(); }

void openHomePackage() {
    // The visit is recorded before the bag opens in its home form, above the common layer order.
    qxdata::Base().addSystemVisited("package");
    openScreen<PackageLayer>(TOP_MENU_LAYER_ORDER)->setHomeModel();
}

void UpdatePackageLayer() {
    if (auto* bag = getDialog<PackageLayer>()) bag->UpdatePackageLayer();
}

void openPackageSend(int type, int id, const PlayerKey& receiver, const std::string& receiverName) {
    openScreen<PackageSend>(type, id, GiftReceiver{receiver.uin, receiver.groupId, receiverName});
}

void ShowQuikBuy(QuickBuyOffer offer) {
    // A dialog that is already open takes over the new offer instead of getting a second one on
    // top.
    auto* dialog = getDialog<QuickBuyLayer>();
    (dialog ? dialog : make<QuickBuyLayer>())->ShowQuikBuy(std::move(offer));
}

}  // namespace routes::bag
