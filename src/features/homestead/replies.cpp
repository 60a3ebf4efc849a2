/*
 * Takes the homestead's replies into the player's data and refreshes the screens that show it.
 * Where a handler does both, the data comes first, because the screens redraw from it. A screen
 * that is not open is skipped, while the data and item counts still change. Gains are added with
 * addPropNumber and costs taken off with spend, here and not in the screens, so that a closed
 * screen loses nothing. registerHomesteadReplies ties the handlers to their commands.
 */
#include <algorithm>
#include <ranges>

#include "features/homestead/explore_layer.h"
#include "features/homestead/furniture_screens.h"
#include "features/homestead/screens.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/home/home.h"
#include "player/item_lists.h"
#include "protocol/login_follow_ups.h"
#include "ui/game_notice.h"
#include "ui/ui_manager.h"

namespace {

// The hub sends this request as it opens, so its first drawing with the home's data starts here.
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
    if (auto* garden = getDialog<HomeFarmLayer>()) garden->updateMainInfo();
}

void onExploreInfo(const HomeGetExploreInfo::Reply& reply) {
    qxdata::Home().InitHomeExploreData(reply.teams);
    qxdata::Home().setexploreTeams(reply.teams);
    if (auto* explore = HomeExploreLayer::find()) explore->updateMainInfo();
}

// The reply is not stored: without an open booth it is dropped, and the booth has to ask again.
void onSelfMarket(const GetSelfMarketInfo::Reply& reply) {
    if (auto* booth = getDialog<MyBoothPanelLayer>()) booth->updateMainPanel(reply);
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

// Each answer counts what it gained and spent once, open or not: two requests of a command sent before the first
// answer share that answer's callbacks.
void spend(const ItemTriple& cost) { addPropNumber(cost.type, cost.id, -cost.amount); }

// Only the map's values count, as each names its own item. The farm is asked for again so that the
// plots show what is left after the harvest.
void onHarvest(const GetHomeFarmHarvest::Reply& reply) {
    for (const ItemTriple& item : reply.m_mapHarvest | std::views::values) addPropNumber(item);
    sendMessage(GetHomeFarmInfo{});
}

void onDelivered(const HomeExchange::Reply& reply) {
    // Only the first award is added, and the test guards front(), which is undefined on an empty
    // list.
    if (!reply.awarded.empty()) AddPropData({reply.awarded.front()});
    std::ranges::for_each(reply.consumed, spend);
}

void onSwapped(const BuySwapMarketItem::Reply& reply) {
    addPropNumber(reply.received);
    spend(reply.given);
}

void onVisited(const HomeVisitHero::Reply& reply) {
    addPropNumber(reply.m_stAward);
    qxdata::Home().setTodayVisitCount();
}

// The kind is a template argument, so each one makes a plain function that can be registered like
// the others: 1 for friends' booths, 2 for the guild's.
template <int kind>
void onBooths(const BoothOwners& reply) {
    if (auto* market = getDialog<ExcMainPanelLayer>()) market->updateMainPanel(reply, kind);
}

// The message's content is not used; an open booth fetches its slots anew instead. The notice
// appears in either case.
void onSold(const NotifySwapMarketSold::Reply&) {
    if (getDialog<MyBoothPanelLayer>()) sendMessage(GetSelfMarketInfo{});
    GameNotice::ShowTextNotice("Có 1 kỳ vật được bạn");
}

}  // namespace

void registerHomesteadReplies(ReplyHandlers& handlers) {
    handlers.on<GetHomeInfo>(onHomeInfo);
    handlers.on<GetHomeFarmInfo>(onFarmInfo);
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
    handlers.on<GetHomeFarmHarvest>(onHarvest);
    handlers.on<HomeExchange>(onDelivered);
    handlers.on<BuySwapMarketItem>(onSwapped);
    // A curio put on the booth leaves the player's count at once, and taking it down below adds
    // the same slot's item back.
    handlers.on<AddSwapMarketItem>([](const AddSwapMarketItem::Reply& reply) { spend(reply.slot.m_stSellItem); });
    handlers.on<RemoveSwapMarketItem>(
        [](const RemoveSwapMarketItem::Reply& reply) { addPropNumber(reply.slot.m_stSellItem); });
    handlers.on<HomeVisitHero>(onVisited);
    handlers.on<HomeVisitedGetAward>([](const HomeVisitedGetAward::Reply& reply) {
        for (const ItemTriple& item : reply.awards) addPropNumber(item);
    });
    // The cost is read from the reply, so the count drops when the answer arrives and by the
    // amount that it names.
    handlers.on<HomeFurnitureCreate>([](const HomeFurnitureCreate::Reply& reply) { spend(reply.cost); });
    handlers.on<HomeFurnitureRefrush>([](const HomeFurnitureRefrush::Reply& reply) { spend(reply.cost); });
}
