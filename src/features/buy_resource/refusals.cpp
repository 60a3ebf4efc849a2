/*
 * Ties refusal codes from the server to what the player is shown. registerPurchaseRefusals
 * registers one handler for each row of the shortage table, and offerPurchase then asks
 * createBuyResource for the dialog. Its answer and the row's Told value decide whether the code's
 * message appears as well.
 */
#include "net/reply_handlers.h"
#include "routes/buy_resource.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"

namespace {

// What the player is told of a shortage besides the purchase dialog.
enum class Told {
    Nothing,
    DialogIfRefused,            // the code's message when the VIP level forbids the purchase
    NoticeThenDialogIfRefused,  // the code's message as a notice first
};

struct ShortageOffer {
    ResponseCode code;
    BuyResourceId resource;
    Told told;
};

// The codes that offer a purchase.
constexpr ShortageOffer SHORTAGE_OFFERS[]{
    {NOT_ENOUGH_GOLD, BUY_RESOURCE_GOLD, Told::NoticeThenDialogIfRefused},
    {NOT_ENOUGH_RMB, BUY_RESOURCE_MONEY, Told::Nothing},
    {NOT_ENOUGH_ENERGY, BUY_RESOURCE_ENERGY, Told::Nothing},
    {NOT_ENOUGH_PHYPOWER, BUY_RESOURCE_ENERGY, Told::DialogIfRefused},
    {NOT_ENOUGH_SKILL_POINT, BUY_RESOURCE_SKILL_POINT, Told::DialogIfRefused},
    {REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT, BUY_RESOURCE_ELITE_LEVEL_TIMES, Told::DialogIfRefused},
    {UNLIMIT_LEVEL_NOT_ENOUGH_PLAY_TIMES, BUY_RESOURCE_UNLIMIT_LEVEL_TIMES, Told::DialogIfRefused},
    {NOT_ENOUGH_WUSHEN_UPGRADE_TIMES, BUY_RESOURCE_WUSHEN_UPGRADE_TIMES, Told::DialogIfRefused},
    {CROSS_FIGHT_NOT_ENOUGH_RESET_TIMES, BUY_RESOURCE_PASS_KILL_TIMES, Told::DialogIfRefused},
};

// The notice comes before the offer, whatever the outcome. AlreadyOpen is not Refused, so a
// shortage met while a purchase dialog is up adds no message dialog.
void offerPurchase(const ShortageOffer& offer) {
    if (offer.told == Told::NoticeThenDialogIfRefused) GameNotice::ShowTextNotice(ErrorMsg(offer.code));
    const bool refused = routes::buy_resource::createBuyResource(offer.resource) == PurchaseOffer::Refused;
    if (refused && offer.told != Told::Nothing) helper::Dialog::ShowSingle(ErrorMsg(offer.code));
}

}  // namespace

void registerPurchaseRefusals(ReplyHandlers& handlers) {
    for (const ShortageOffer& offer : SHORTAGE_OFFERS) {
        // The reference stays valid, as the rows have static storage.
        handlers.onRefusedWith(offer.code, [&offer] { offerPurchase(offer); });
    }
    for (const ResponseCode code : {NOT_ENOUGH_BUY_RESOURCE_TIMES, BUY_RESOURCE_IS_OUT_OF_RANGE}) {
        // Both codes go to the open purchase view, if there is one.
        handlers.onRefusedWith(code, [] { routes::buy_resource::showNotEnoughVipLevel(); });
    }
    handlers.onRefusedWith(NOT_ENOUGH_VITALITY, [] {});  // silent
}
