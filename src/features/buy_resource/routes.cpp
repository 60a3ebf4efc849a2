/*
 * Decides whether a purchase dialog may open and reports the outcome. createBuyResource checks in
 * turn for an open dialog, a listed resource and the VIP level before it calls openPurchaseDialog,
 * which repeats none of this. The returned value lets callers tell a refusal from a dialog already
 * on screen.
 */
#include "base/text.h"
#include "features/buy_resource/curreny_common_layer.h"
#include "features/buy_resource/purchases.h"
#include "player/base.h"
#include "routes/buy_resource.h"
#include "tables/pay.h"
#include "ui/common_tip.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"

namespace {

struct ResourceOffer {
    BuyResourceId resource;
    const char* vipKey = nullptr;  // in the VIP unlock table; none when everyone may buy it
};

constexpr ResourceOffer OFFERS[]{{BUY_RESOURCE_ENERGY, "buy_energy"},
                                 {BUY_RESOURCE_GOLD, "buy_gold"},
                                 {BUY_RESOURCE_SKILL_POINT, "buy_skill_points"},
                                 {BUY_RESOURCE_ELITE_LEVEL_TIMES, "refresh_elite_refresh"},
                                 {BUY_RESOURCE_UNLIMIT_LEVEL_TIMES, "refresh_unlimit"},
                                 {BUY_RESOURCE_PVP_FIGHT_TIMES, "refresh_pvp"},
                                 {BUY_RESOURCE_PVP_FIGHT_CD, "pvp_cd"},
                                 {BUY_RESOURCE_WUSHEN_UPGRADE_TIMES, "refresh_wushen"},
                                 {BUY_RESOURCE_VITALITY, "buy_vitality"},
                                 {BUY_RESOURCE_PASS_KILL_TIMES, "refresh_pass_kill"},
                                 {BUY_ACTION_POINT},
                                 {REMOVE_GVG_ATK_DEF_CD},
                                 {BUY_SCORELEVEL_FIGHT_TIMES},
                                 {BUY_RESOURCE_MONEY}};

}  // namespace

PurchaseOffer routes::buy_resource::createBuyResource(BuyResourceId resource) {
    // Money is exempt because its dialog can reuse the one on screen, as when money runs short
    // during a purchase.
    if (resource != BUY_RESOURCE_MONEY && isLayerExist(CURRENCY_COMMON_LAYER_TAG)) return PurchaseOffer::AlreadyOpen;
    const auto offer = findFirst(OFFERS, [=](const ResourceOffer& row) { return row.resource == resource; });
    if (!offer) return PurchaseOffer::Refused;
    // A required level of 3 refuses a player at 2 and lets 3 pass. Each vipKey needs a row in the
    // unlock table.
    if (offer->vipKey && vip_unlock_xml_data(offer->vipKey)->vip_level > qxdata::Base().getVipLevel()) {
        helper::CommonTip::show(textByKey("vip_level_is_not_enough"));
        return PurchaseOffer::Refused;
    }
    openPurchaseDialog(resource);
    return PurchaseOffer::Opened;
}

// Looks for the base class, so the gold layer answers with its own override; with no view open
// nothing happens.
void routes::buy_resource::showNotEnoughVipLevel() {
    if (auto* view = getDialog<PurchaseView>()) view->showNotEnoughVipLevel();
}
