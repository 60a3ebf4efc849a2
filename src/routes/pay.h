#pragma once

#include <optional>

class Widget;

namespace routes::pay {

// Both return to the city first, and set the top bar and the back step. A VIP level also shows its gift bag.
void openPayLayer();
void openVipLayer(std::optional<int> vipLevel = {});
// An open pay screen turns to its recharge page.
void showPayLayer();

void openFirstPay();
void openInsurance();

// The VIP customer service's contact, unless an app store reviews the game. No screen of the game opens it.
void openVipService();
// An open VIP service screen shows the server's contact again.
void updateVipService();

void openLimitGift();
// An open limited-gift popup drops the packs sold out.
void updateLimitGiftLayer();
void openSilkbag();
// An open silk-bag screen shows its pack after a purchase.
void refreshSilkbag();
void openMonthlyCard();
// The confirmation of a pay product whose record gives it a look of its own. Without one, or while an app store
// reviews the game, the product is bought at once.
void openCustomBuy(int productIndex);
// The page of the monthly and supreme cards, put into `page` of the activity hub, and shown again after a purchase.
void showVipCards(Widget& page);
void updateVipCards(Widget& page);

// The activity hub's page of the running serial pay, put into `page`: its list of boxes or its full page, by the
// series' look. Nothing while none runs.
void showSerialPay(Widget& page);

// The posters that greet a login, and their closing when a lesson of the tutorial takes the screen.
void showPoster();
void closePoster();

}  // namespace routes::pay
