#pragma once

// Each does nothing while the pay screen is closed.
namespace routes::pay {

void updatePayGoodsLayer(int productIndex);
void updateVipLevel();
void updateVipExp();

// An open VIP service screen shows the server's contact again.
void updateVipService();

}  // namespace routes::pay
