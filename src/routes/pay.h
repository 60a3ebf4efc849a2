#pragma once

// Each does nothing while the pay screen is closed.
namespace routes::pay {

void updatePayGoodsLayer(int productIndex);
void updateVipLevel();
void updateVipExp();

}  // namespace routes::pay
