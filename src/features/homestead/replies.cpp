#include "features/homestead/explore_layer.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "protocol/login_follow_ups.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"

namespace {

void onHomeInfo(const GetHomeInfo::Reply& reply) {
    qxdata::Home().InitHomeAllData(reply);
    if (auto* hub = HomeMainLayer::find()) {
        hub->Resume();
        hub->updateMainInfo();
    }
}

// Also while the garden is hidden behind another homestead screen.
void onFarmInfo(const GetHomeFarmInfo::Reply& reply) {
    qxdata::Home().InitHomeFarmData(reply);
    if (auto* garden = findScreen<HomeFarmLayer>()) garden->updateMainInfo();
}

void onExploreInfo(const HomeGetExploreInfo::Reply& reply) {
    qxdata::Home().InitHomeExploreData(reply.teams);
    qxdata::Home().setexploreTeams(reply.teams);
    if (auto* explore = HomeExploreLayer::find()) explore->updateMainInfo();
}

void onSelfMarket(const GetSelfMarketInfo::Reply& reply) {
    if (auto* booth = findScreen<MyBoothPanelLayer>()) booth->updateMainPanel(reply);
}

void onMakeList(const GetHomeFurnitureCreateList::Reply& reply) {
    qxdata::Home().InitMakeListData(reply.offers);
    if (auto* workshop = FurnitureWorkshopLayer::find()) workshop->rspmake();
}

// The wood counts once, open or not; a closed workshop can no longer reload the bag, so the reply does.
void onRecycled(const HomeFurnitureRecovery::Reply& reply) {
    addPropNumber(reply.wood);
    if (auto* workshop = FurnitureWorkshopLayer::find()) return workshop->recoverFur(reply);
    sendMessage(GetHomeFurnitureList{});
}

template <int kind>
void onBooths(const BoothOwners& reply) {
    if (auto* market = findScreen<ExcMainPanelLayer>()) market->updateMainPanel(reply, kind);
}

void onSold(const NotifySwapMarketSold::Reply&) {
    if (findScreen<MyBoothPanelLayer>()) sendMessage(GetSelfMarketInfo{});
    GameNotice::ShowTextNotice("Có 1 kỳ vật được bạn");
}

}  // namespace

void registerHomesteadReplies(ReplyHandlers& handlers) {
    handlers.on<GetHomeInfo>(onHomeInfo);
    handlers.on<GetHomeFarmInfo>(onFarmInfo);
    handlers.on<GetHomeFarmHarvest>([](const GetHomeFarmHarvest::Reply&) { sendMessage(GetHomeFarmInfo{}); });
    handlers.on<GetHomeFurnitureList>(
        [](const GetHomeFurnitureList::Reply& reply) { qxdata::Home().InitHomeBagData(reply.pieces); });
    handlers.on<NotifyHomeFurnitureData>(
        [](const NotifyHomeFurnitureData::Reply& reply) { qxdata::Home().AddHomeBagData(reply.pieces); });
    handlers.on<GetHomeFurnitureCreateList>(onMakeList);
    handlers.on<HomeFurnitureRecovery>(onRecycled);
    handlers.on<HomeGetExploreInfo>(onExploreInfo);
    handlers.on<GetSelfMarketInfo>(onSelfMarket);
    handlers.on<GetFriendMarketInfo>(onBooths<1>);
    handlers.on<GetGuildMarketInfo>(onBooths<2>);
    handlers.on<NotifySwapMarketSold>(onSold);
}
