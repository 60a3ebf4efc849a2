#include "features/city/main_city_layer.h"
#include "routes/city.h"

namespace routes::city {

void openMainCity() { make<MainCityLayer>()->show(); }

void updateWhenShow() {
    if (auto* city = MainCityLayer::find()) city->updateWhenShow();
}

}  // namespace routes::city
