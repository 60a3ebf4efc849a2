/*
 * Connects the main city to the rest of the program: server replies and events come in through
 * registerMainCityReplies, and other features reach the city through the functions in
 * routes::city. Most calls into the layer go through tellOpenCity, which looks the city up afresh
 * each time. Replies store their data in the player's state, whether or not a city is found.
 */
#include "base/error.h"
#include "base/server_time.h"
#include "engine/art/recipe.h"
#include "engine/layout/layout_loader.h"
#include "features/city/main_city_layer.h"
#include "features/city/top_menu.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/levels.h"
#include "player/models/pay_model.h"
#include "player/models/topic_model.h"
#include "protocol/online_gift.h"
#include "protocol/serial_pay.h"
#include "routes/city.h"
#include "tables/activity/server_age.h"
#include "ui/layout_paths.h"

namespace {

// Does nothing when no city is found, so callers need not check first. The arguments are taken by
// value and handed on to the method.
template <class Method, class... Args>
void tellOpenCity(Method method, Args... arguments) {
    if (auto* city = MainCityLayer::find()) (city->*method)(arguments...);
}

// The time, the gift index and the rewards are stored before the city is told, so its refresh runs
// on the new state.
void onOnlineBonus(const GetOnlineBonus::Reply& reply) {
    qxdata::Base().setOnlineBonusTime(getServerTime());
    qxdata::Base().setOnlineBonusIndex(reply.giftsTaken);
    AddPropData(reply.rewards);
    // The last gift hands the button to the time treasure, whose countdown starts here.
    tellOpenCity(&MainCityLayer::updateOnlineReward);
}

}  // namespace

// An open top bar shows the team level again after every setting of it; the buttons of the limited gifts and the silk
// bag follow the products' counts, and the campaign's button its tasks.
void registerMainCityReplies(ReplyHandlers& handlers) {
    // The bar is looked up at each event rather than captured, since it may be closed or opened
    // anew between two of them.
    helper::EventDispatcher().addEventListener<TeamLevelSet>(nullptr, [] {
        if (auto* bar = TopMenu::find()) bar->updateLevel();
    });
    helper::EventDispatcher().addEventListener<DepositInfoSynced>(nullptr, routes::city::updateLimitGift);
    helper::EventDispatcher().addEventListener<DepositInfoPulled>(nullptr, routes::city::updateSilkbagBtn);
    helper::EventDispatcher().addEventListener<TopicTaskRefreshed>(nullptr, routes::city::updateTopicBtn);
    handlers.on<GetOnlineBonus>(onOnlineBonus);
    handlers.on<CheckSerialPayAward>(
        [](const CheckSerialPayAward::Reply& reply) { qxdata::Base().setSerialPayStatus(reply.boxes); });
}

namespace routes::city {

void openMainCity() { openScreen<MainCityLayer>(); }

// Prepares the layouts and the art rules only; opening the screen is left to openMainCity.
void prepareMainCity() {
    for (const std::string_view layout :
         {common::res::school_field_json_res, "ui_main/TopMenu/MainUIUp", "ui_main/TopMenu/BackLayer",
          "ui_main/MainCity/BottomMenuLayer", "ui_main/NewChat/speak", "ui_main/NewChat/speak_mini",
          "ui_main/Notice/NoticeLayer", "ui_main/Market/BlackMarketStall", "ui_main/Poster/Poster"}) {
        prepareLayout(layout);
    }
    art::prepareRules();
}
void updateWhenShow(bool keepWalkers) { tellOpenCity(&MainCityLayer::updateWhenShow, keepWalkers); }

void refreshActivityEntries() { tellOpenCity(&MainCityLayer::_initActivityCircle); }
// Null when no city is found, as well as when the city itself returns null, so callers can't tell
// the two apart.
const Node* wallComingIn() {
    const auto* city = MainCityLayer::find();
    return city ? city->wallComingIn() : nullptr;
}
void updateEntry(CityEntry entry) { tellOpenCity(&MainCityLayer::updateEntry, entry); }

}  // namespace routes::city
