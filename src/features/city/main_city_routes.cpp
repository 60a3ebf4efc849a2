#include "base/server_time.h"
#include "features/city/main_city_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "protocol/online_gift.h"
#include "protocol/serial_pay.h"
#include "routes/city.h"

namespace {

template <class Method, class... Args>
void tellOpenCity(Method method, Args... arguments) {
    if (auto* city = MainCityLayer::find()) (city->*method)(arguments...);
}

void onOnlineBonus(const GetOnlineBonus::Reply& reply) {
    qxdata::Base().setOnlineBonusTime(getServerTime());
    qxdata::Base().setOnlineBonusIndex(reply.giftsTaken);
    AddPropData(reply.rewards);
    tellOpenCity(&MainCityLayer::UpdateNewPlayerOnline);
}

}  // namespace

void registerMainCityReplies(ReplyHandlers& handlers) {
    handlers.on<GetOnlineBonus>(onOnlineBonus);
    handlers.on<CheckSerialPayAward>(
        [](const CheckSerialPayAward::Reply& reply) { qxdata::Base().setSerialPayStatus(reply.boxes); });
}

namespace routes::city {

void openMainCity() { openScreen<MainCityLayer>(); }
void updateWhenShow(bool keepWalkers) { tellOpenCity(&MainCityLayer::updateWhenShow, keepWalkers); }

void refreshActivityEntries() { tellOpenCity(&MainCityLayer::_initActivityCircle); }
void updateActivityRed() { tellOpenCity(&MainCityLayer::_updateActivityRed); }
void updateBlackMarket() { tellOpenCity(&MainCityLayer::updateBlackMarket); }
void updateFightPowerBtn() { tellOpenCity(&MainCityLayer::updateFightPowerBtn); }
void updateFirstPayBtn() { tellOpenCity(&MainCityLayer::updateFirstPayBtn); }
void updateGoldEggBtn() { tellOpenCity(&MainCityLayer::updateGoldEggBtn); }
void updateHuluwaBtn() { tellOpenCity(&MainCityLayer::updateHuluwaBtn); }
void updateLimitGift() { tellOpenCity(&MainCityLayer::updateLimitGift); }
void updateLuckMagicPot() { tellOpenCity(&MainCityLayer::updateLuckMagicPot); }
void updateMailCircle() { tellOpenCity(&MainCityLayer::updateMailCircle); }
void updateRedBag() { tellOpenCity(&MainCityLayer::updateRedBag); }
void updateRedBagRain() { tellOpenCity(&MainCityLayer::updateRedBagRain_main); }
void updateSevendayRed() { tellOpenCity(&MainCityLayer::_updateSevendayRed); }
void updateSigninCircle() { tellOpenCity(&MainCityLayer::updateSigninCircle); }
void updateSilkbagBtn() { tellOpenCity(&MainCityLayer::updateSilkbagBtn); }
void updateTimeLimitGodWill() { tellOpenCity(&MainCityLayer::updateTimeLimitGodWill); }
void updateTopicBtn() { tellOpenCity(&MainCityLayer::updateTopicBtn); }
void updateWishingRed() { tellOpenCity(&MainCityLayer::_updateWishingRed); }
void showFriendCircle(bool show) { tellOpenCity(&MainCityLayer::ShowFriendCircle, show); }

}  // namespace routes::city
