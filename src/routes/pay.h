#pragma once

#include <optional>

namespace routes::pay {

// Both return to the city first, and set the top bar and the back step. A VIP level also shows its gift bag.
void openPayLayer();
void openVipLayer(std::optional<int> vipLevel = {});
// An open pay screen turns to its recharge page.
void showPayLayer();

void openFirstPay();
void openInsurance();

// Each does nothing while the pay screen is closed.
void updatePayGoodsLayer(int productIndex);
void updateVipLevel();
void updateVipExp();

// An open VIP service screen shows the server's contact again.
void updateVipService();

void openLimitGift();
// An open limited-gift popup drops the packs sold out.
void updateLimitGiftLayer();
void openSilkbag();
// An open silk-bag screen shows its pack after a purchase.
void refreshSilkbag();
void openMonthlyCard();
// The page of the monthly and supreme cards.
bool openVipCards();

// The posters that greet a login.
void showPoster();

}  // namespace routes::pay
