#include <algorithm>
#include <optional>
#include <ranges>

#include "base/game_constants.h"
#include "base/globals.h"
#include "base/item_type.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "features/city/entry_marks.h"
#include "features/city/main_city_layer.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/calendar.h"
#include "player/events/festivals.h"
#include "player/events/lotteries.h"
#include "player/events/open_activities.h"
#include "player/game_item.h"
#include "player/models/pay_model.h"
#include "player/pay_state.h"
#include "player/sign_in.h"
#include "player/social/friends.h"
#include "protocol/friends.h"
#include "protocol/serial_pay.h"
#include "rules/badges/activities.h"
#include "rules/badges/festivals.h"
#include "rules/badges/pay.h"
#include "rules/badges/play.h"
#include "rules/seen_marks.h"
#include "rules/seven_days.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/score_events.h"
#include "tables/stores.h"

namespace {

constexpr double ENTRY_POINT_SCALE = 1.2;
constexpr double SERVICE_POINT_SCALE = 0.8;
constexpr int EGG_HAMMER_ID = 8016;
constexpr int FRIEND_ENERGY_PER_DAY = 20;
constexpr double WALL_FADES_IN = 0.15;
// That the city takes to follow a wall drawn anew: the stall stands beside it and the walkers step to their new places.
constexpr double WALL_SETTLES = 0.6;

bool isUnseen(const std::string& screen) { return checkActivityNew(screen) == 0; }
bool isUnvisited(std::string_view system) { return !qxdata::Base().checkSystemVisited(system); }

// The new mark takes the red point's place.
void markEntry(Button& entry, bool isNew, bool hasRed, double scale = ENTRY_POINT_SCALE) {
    showNewMark(entry, isNew);
    showRedPoint(entry, !isNew && hasRed, scale);
}

// The open activity of a type whose draw the player's level allows, or 0.
int openDrawOfType(int type) {
    const int id = getActivityOpenByType(type);
    return id != 0 && qxdata::Base().getLevel() >= getLuckDrawConsume(id).open_level ? id : 0;
}

bool hasUnseenInsurance() {
    const int level = qxdata::Base().getLevel();
    const ActivityDesc& surroundings = activity_xml_common_data(getActivityIDByType(insurance_type_surroundings));
    const InsuranceInfo& pet = activity_info_xml_data(getActivityIDByType(insurance_type_pet));
    return isUnseen("Diet") || isUnseen("Partner") || (level >= surroundings.level && isUnseen("Surroundings")) ||
           (level >= pet.open_level && g_open_sever_day() >= pet.open_day && isUnseen("Pet"));
}

bool canCollectFriendship() {
    const FriendData& friends = qxdata::Friend();
    const bool canCollect = friends.HasReceiveEnergy() && friends.GetEnergyCount() != FRIEND_ENERGY_PER_DAY;
    return canCollect || friends.HasFriendRequest();
}

bool isFightPowerRankShown() {
    const FightPowerEvent::Desc& event = get_fight_power_rank_active_data().desc;
    const bool isRevealed = g_open_sever_day() >= event.show_day || qxdata::Base().getLevel() >= event.show_lv;
    return getFightPowerActivityRestTime().isInside() && isRevealed;
}

bool isLanternNews() {
    const int id = getActivityOpenByType(ACTIVITY_LANTERNS);
    const bool hasNews = qxdata::Base().hasRewardWaiting(id) || isUnvisited("flowerlantern") ||
                         deviceStore().getInteger("candle_add") == 1;
    return hasNews && !activityIsNoValue_1(id);
}

bool isMagicPotShown() {
    const int id = openDrawOfType(ACTIVITY_MAGIC_POT);
    return id != 0 && qxdata::Base().findActivityInfo(id);
}

bool hasWishingReward() {
    const CelebrationProgress celebration = getWishingCelebrationCurDay();
    return qxdata::WishingCelebration().checkRedPoint(celebration.day);
}

bool hasUnseenLimitGift() {
    return std::ranges::any_of(getLimitGiftList(), [](const auto& gift) {
        return deviceStore().getInteger("limit_gift_show_id" + std::to_string(gift.first)) == 0;
    });
}

template <int type>
bool isActive() {
    return getActivityOpenByType(type) != 0;
}

template <int type>
bool isDrawOpen() {
    return openDrawOfType(type) != 0;
}

bool isGourdEventShown() {
    const GourdEventData& gourds = qxdata::GourdData();
    return gourds.getActivityID() != 0 && !gourds.getTaskInfo().empty() && checkhuluIsOpen();
}

bool hasGrowthFundNews() {
    return qxdata::Base().hasRewardWaiting(GROWTH_FUND_ACTIVITY_ID) || checkActivityFoundationRedPoint();
}

bool isSignInWaiting() {
    return !qxdata::Base().getRewardHasGet() || qxdata::SignIn().getDailySignState() == LuxurySign::Waiting;
}

}  // namespace

void MainCityLayer::_initActivityCircle() {
    if (const int period = get_serial_pay_index()) sendMessage(CheckSerialPayAward{period, 1});
    const int request = ++recordsAsked_;
    qxdata::Base().refreshAllActivity(
        [request] {
            if (auto* city = MainCityLayer::find()) {
                city->updateActivityEntries();
                city->wallDrawnFrom(request);
            }
        },
        [request] {
            if (auto* city = MainCityLayer::find()) {
                city->showWallWhole();
                city->wallDrawnFrom(request);
            }
        });
}

void MainCityLayer::updateActivityEntries() {
    using enum CityEntry;
    updateEntries({SevenDay, Activity, Topic, Wishing, FoundationAndInsurance, XunBao, TimeLimitGodWill, FortuneCat,
                   FlowerLantern});
    updateQiYu();
    updateEntry(LuckMagicPot);
    showWallWhole();
}

// Most of the wall's entries wait for the activity records, which come a moment after the city: shown as each rule
// drew it, the wall came in an icon at a time, its rows shifting as each came. It stays clear until its entries are
// all drawn, however long the records are in coming, and then fades in whole; without them, when their request fails,
// with the entries that need none.
void MainCityLayer::holdWallUntilDrawn() { panel_rightup->setOpacity(0); }

void MainCityLayer::showWallWhole() {
    if (std::exchange(wallShown_, true)) return;
    panel_rightup->runAction(act::fadeIn(WALL_FADES_IN));
}

// Each time the city comes to the front it asks for the records again, and its entries may come or go a moment later:
// until the answer to the last request is drawn, the wall has faded in and the walk has followed it, what stands about
// it is not yet still.
void MainCityLayer::wallDrawnFrom(int request) {
    if (request < recordsAsked_) return;
    recordsDrawn_ = request;
    wallDrawnAt_ = director::elapsed();
}

const Node* MainCityLayer::wallComingIn() const {
    const bool coming = recordsDrawn_ < recordsAsked_ || panel_rightup->getNumberOfRunningActions() > 0 ||
                        director::elapsed() - wallDrawnAt_ < WALL_SETTLES;
    return coming ? panel_rightup.get() : nullptr;
}

// How an entry shows: a rule gives whether it shows, a second its new mark, a third its red point. One with looks of
// its own draws itself.
struct MainCityLayer::EntryRow {
    using Rule = bool (*)();

    CityEntry entry;
    Weak<Button> MainCityLayer::*button = nullptr;
    Rule shows = nullptr;  // none: it stays as the screen was built
    Rule isNew = nullptr;  // none: it never has the new mark
    Rule hasBadge = nullptr;
    double scale = ENTRY_POINT_SCALE;  // of the red point
    bool marksWhileHidden = false;
    std::optional<CityEntry> then = std::nullopt;  // redrawn after it
    void (MainCityLayer::*draw)() = nullptr;
};

std::span<const MainCityLayer::EntryRow> MainCityLayer::entryRows() {
    using enum CityEntry;
    using L = MainCityLayer;
    // entry, button, when it shows, when it has the new mark, when its red point
    static constexpr EntryRow rows[] = {
        {FortuneCat, &L::button_cat, isActive<ACTIVITY_FORTUNE_CAT>, [] { return isUnseen("FortuneCat"); },
         isNeedFortuneCatRed},
        {Huluwa, &L::button_huluwa, isGourdEventShown, [] { return isUnseen("gourdlinkage"); }, checkHuluRed},
        {TimeLimitGodWill, &L::button_timelimitgodwill, isDrawOpen<ACTIVITY_LIMITED_GOD>,
         [] { return isUnseen("TimeLimitGodWill"); }, isNeedTimeLimitGodWillLayerRed},
        {FlowerLantern, &L::button_flowerlantern, isActive<ACTIVITY_LANTERNS>, [] { return isUnseen("FlowerLantern"); },
         isLanternNews},
        {XunBao, &L::button_xunbao, isActive<ACTIVITY_DICE_BOARD>, [] { return isUnseen("Monopoly"); },
         [] { return isNeedMonopolyLayerRed() || isNeedLotteryLayerRed(); }},
        {LuckMagicPot, &L::button_luckMagicPot, isMagicPotShown, nullptr,
         [] { return qxdata::Base().hasRewardWaiting(openDrawOfType(ACTIVITY_MAGIC_POT)); }},
        {GoldEgg, &L::button_egg, [] { return getEggActivityOpen() != 0; },
         [] { return checkActivityNew("goldegg") < getEggActivityOpen(); },
         [] { return getPropNumber(ITEM_EXCHANGE, EGG_HAMMER_ID) > 0; }},
        {.entry = FightPower,
         .button = &L::button_fightpower,
         .shows = isFightPowerRankShown,
         .isNew = [] { return checkActivityNew("fightpower") < 1; },
         .hasBadge = getFightPowerHasRed,
         .marksWhileHidden = true},
        {Wishing, &L::button_wishing, [] { return getWishingCelebrationCurDay().open; },
         [] { return hasWishingReward() && isUnseen("xuyuan"); }, hasWishingReward},
        {LimitGift, &L::button_limitgift, [] { return !getLimitGiftList().empty(); }, hasUnseenLimitGift,
         [] { return isUnvisited("limit_gift"); }},
        {Silkbag, &L::button_silkbag, isOpenSilk, isHaveNewbySilk,
         [] { return isHaveRedbySilk() || isUnvisited("silk"); }},
        {.entry = SevenDay, .draw = &L::_updateSevendayRed},
        {.entry = Activity,
         .button = &L::button_activity,
         .isNew = getActivityNeedNew,
         .hasBadge = [] { return getActivityNeedRed() || getExtraActivityNeedRed(); },
         .then = GrowthFund},
        {GrowthFund, &L::button_act6, nullptr, nullptr, hasGrowthFundNews},
        {.entry = FoundationAndInsurance, .draw = &L::updataFoundationAndInsurance},
        {.entry = FirstPay, .draw = &L::updateFirstPayBtn},
        {.entry = Topic, .draw = &L::updateTopicBtn},
        {SignIn, &L::btn_qiandao, nullptr, nullptr, isSignInWaiting, SERVICE_POINT_SCALE},
        {Mail, &L::button_mail, nullptr, nullptr, [] { return qxdata::Base().getHasNewMailFlag(); },
         SERVICE_POINT_SCALE},
        {Friends, &L::btn_friend, nullptr, nullptr, canCollectFriendship, SERVICE_POINT_SCALE},
        {.entry = BlackMarket, .draw = &L::updateBlackMarket},
        {.entry = RedBag, .draw = &L::updateRedBag},
        {.entry = RedBagRain, .draw = &L::updateRedBagRain_main},
    };
    static_assert(
        std::ranges::equal(rows | std::views::transform(&EntryRow::entry), std::views::iota(0, std::ssize(rows)),
                           [](CityEntry entry, auto index) { return static_cast<int>(entry) == index; }),
        "one row for each entry, in the order of their kinds");
    static_assert(std::ssize(rows) == static_cast<int>(CityEntry::Count));
    return rows;
}

void MainCityLayer::updateEntry(CityEntry entry) {
    const EntryRow& row = entryRows()[static_cast<std::size_t>(entry)];
    if (row.draw) return (this->*row.draw)();
    drawMarks(row);
    if (row.then) updateEntry(*row.then);
}

void MainCityLayer::updateEntries(std::initializer_list<CityEntry> entries) {
    for (const CityEntry entry : entries) updateEntry(entry);
}

// An entry that shows has its marks.
void MainCityLayer::drawMarks(const EntryRow& row) {
    Button& button = *(this->*row.button);
    if (row.shows) {
        button.setVisible(row.shows() && !sdk::GetIOSDebug());
        if (sdk::GetIOSDebug() || (!button.isVisible() && !row.marksWhileHidden)) return;
    }
    const bool isNew = row.isNew && row.isNew();
    markEntry(button, isNew, !isNew && row.hasBadge(), row.scale);
}

void MainCityLayer::_updateSevendayRed() {
    markEntry(*button_sevenday, false, node_sevenday->isVisible() && getSevendayNeedRed());
}

void MainCityLayer::updataFoundationAndInsurance() {
    const bool isInsured = getInsuranceOpen(), isReview = sdk::GetIOSDebug();
    button_act6->setVisible(!isInsured && !activityIsNoValue(GROWTH_FUND_ACTIVITY_ID) && !isReview);
    button_insurance->setVisible(isInsured && !isReview);
    if (button_insurance->isVisible()) _updateInsuranceRed();
}

// Unlike the other entries it keeps a red point that it has while the new mark is due.
void MainCityLayer::_updateInsuranceRed() {
    if (hasUnseenInsurance()) return showNewMark(*button_insurance, true);
    constexpr int kinds[] = {insurance_type_diet, insurance_type_partner, insurance_type_surroundings,
                             insurance_type_pet};
    markEntry(*button_insurance, false, std::ranges::any_of(kinds, [](int kind) { return getInsuranceNeedRed(kind); }));
}

void MainCityLayer::updateFirstPayBtn() {
    using enum FirstPayState;
    const FirstPayState state = getFirstPayState();
    if (state == AllTaken) return node_shouchong->setVisible(false);
    if (state == NotPaidToday || state == DailyBonusWaiting)
        button_shouchong->textAt("btn_name")->setString("Nạp đầu ngày");
    markEntry(*button_shouchong, false, state == FirstBonusWaiting || state == DailyBonusWaiting);
}

void MainCityLayer::updateBlackMarket() {
    if (qxdata::Base().getLevel() < black_market_data_desc().level) return;
    showStallMark(*black_market_btn, isBlackMarketMarkDue(checkActivityNew("blackmarket"), getServerTime()));
}

void MainCityLayer::RequestFriendCircle() {
    sendMessage(GetFriendApplyList{}, [](const GetFriendApplyList::Reply& reply) {
        qxdata::Friend().initRequest(reply.requests);
        routes::city::CheckFriendCircle();
    });
    sendMessage(GetFriendList{}, [](const GetFriendList::Reply& reply) {
        qxdata::Friend().initFriend(reply.friends, reply.energyCollected);
        routes::city::CheckFriendCircle();
    });
}

void MainCityLayer::ShowFriendCircle(bool show) { showRedPoint(*btn_friend, show, SERVICE_POINT_SCALE); }
