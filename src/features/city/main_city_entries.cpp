#include <algorithm>

#include "base/game_constants.h"
#include "base/globals.h"
#include "base/item_type.h"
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

bool isUnseen(const std::string& screen) { return checkActivityNew(screen) == 0; }
bool isUnvisited(std::string_view system) { return !qxdata::Base().checkSystemVisited(system); }

// Gives whether it is shown, and so needs its marks.
bool showEntry(const Weak<Button>& entry, bool isOpen) {
    entry->setVisible(isOpen && !sdk::GetIOSDebug());
    return entry->isVisible();
}

// The new mark takes the red point's place.
void markEntry(const Weak<Button>& entry, bool isNew, bool hasRed) {
    showNewMark(*entry, isNew);
    showRedPoint(*entry, !isNew && hasRed, ENTRY_POINT_SCALE);
}

// The open activity of a type whose draw the player's level allows, or 0.
int openDrawOfType(int type) {
    const int id = getActivityOpenByType(type);
    return id != 0 && qxdata::Base().getLevel() >= getLuckDrawConsume(id).open_level ? id : 0;
}

std::map<int, const PayPack*> limitedGiftsOnOffer() {
    auto gifts = limitdeposit_xml_data();
    std::erase_if(gifts, [](const auto& gift) {
        return !checkCommonOpen(gift.second->window) || PayModel().getBuyLimit(gift.first) <= 0;
    });
    removeFillingLimitGift(gifts);
    return gifts;
}

bool hasUnseenInsurance() {
    const int level = qxdata::Base().getLevel();
    const ActivityDesc& surroundings = activity_xml_common_data(getActivityIDByType(insurance_type_surroundings));
    const InsuranceInfo& pet = activity_info_xml_data(getActivityIDByType(insurance_type_pet));
    return isUnseen("Diet") || isUnseen("Partner") || (level >= surroundings.level && isUnseen("Surroundings")) ||
           (level >= pet.open_level && g_open_sever_day() >= pet.open_day && isUnseen("Pet"));
}

void checkFriendsOfOpenCity() {
    if (auto* city = MainCityLayer::find()) city->CheckFriendCircle();
}

}  // namespace

void MainCityLayer::_initActivityCircle() {
    if (const int period = get_serial_pay_index()) sendMessage(CheckSerialPayAward{period, 1});
    qxdata::Base().refreshAllActivity([] {
        if (auto* city = MainCityLayer::find()) city->updateActivityEntries();
    });
}

void MainCityLayer::updateActivityEntries() {
    _updateSevendayRed();
    _updateActivityRed();
    updateTopicBtn();
    _updateWishingRed();
    updataFoundationAndInsurance();
    updateXunBao();
    updateTimeLimitGodWill();
    updateFortuneCat();
    updateFlowerLantern();
    updateQiYu();
    updateLuckMagicPot();
}

void MainCityLayer::updateFortuneCat() {
    if (!showEntry(button_cat, getActivityOpenByType(ACTIVITY_FORTUNE_CAT) != 0)) return;
    markEntry(button_cat, isUnseen("FortuneCat"), isNeedFortuneCatRed());
}

void MainCityLayer::updateHuluwaBtn() {
    const GourdEventData& gourds = qxdata::GourdData();
    if (!showEntry(button_huluwa, gourds.getActivityID() != 0 && !gourds.getTaskInfo().empty() && checkhuluIsOpen()))
        return;
    markEntry(button_huluwa, isUnseen("gourdlinkage"), checkHuluRed());
}

void MainCityLayer::updateTimeLimitGodWill() {
    if (!showEntry(button_timelimitgodwill, openDrawOfType(ACTIVITY_LIMITED_GOD) != 0)) return;
    markEntry(button_timelimitgodwill, isUnseen("TimeLimitGodWill"), isNeedTimeLimitGodWillLayerRed());
}

void MainCityLayer::updateFlowerLantern() {
    const int id = getActivityOpenByType(ACTIVITY_LANTERNS);
    if (!showEntry(button_flowerlantern, id != 0)) return;
    const bool hasNews = qxdata::Base().hasRewardWaiting(id) || isUnvisited("flowerlantern") ||
                         deviceStore().getInteger("candle_add") == 1;
    markEntry(button_flowerlantern, isUnseen("FlowerLantern"), hasNews && !activityIsNoValue_1(id));
}

void MainCityLayer::updateXunBao() {
    if (!showEntry(button_xunbao, getActivityOpenByType(ACTIVITY_DICE_BOARD) != 0)) return;
    markEntry(button_xunbao, isUnseen("Monopoly"), isNeedMonopolyLayerRed() || isNeedLotteryLayerRed());
}

void MainCityLayer::updateLuckMagicPot() {
    const int id = openDrawOfType(ACTIVITY_MAGIC_POT);
    if (!showEntry(button_luckMagicPot, id != 0 && qxdata::Base().findActivityInfo(id))) return;
    markEntry(button_luckMagicPot, false, qxdata::Base().hasRewardWaiting(id));
}

void MainCityLayer::updateGoldEggBtn() {
    const int period = getEggActivityOpen();
    if (!showEntry(button_egg, period != 0)) return;
    markEntry(button_egg, checkActivityNew("goldegg") < period, getPropNumber(ITEM_EXCHANGE, EGG_HAMMER_ID) > 0);
}

void MainCityLayer::updateFightPowerBtn() {
    if (sdk::GetIOSDebug()) return;
    const FightPowerEvent::Desc& event = get_fight_power_rank_active_data().desc;
    const bool isRevealed = g_open_sever_day() >= event.show_day || qxdata::Base().getLevel() >= event.show_lv;
    showEntry(button_fightpower, getFightPowerActivityRestTime().isInside() && isRevealed);
    markEntry(button_fightpower, checkActivityNew("fightpower") < 1, getFightPowerHasRed());
}

void MainCityLayer::_updateWishingRed() {
    const CelebrationProgress celebration = getWishingCelebrationCurDay();
    if (!showEntry(button_wishing, celebration.open)) return;
    const bool hasReward = qxdata::WishingCelebration().checkRedPoint(celebration.day);
    markEntry(button_wishing, hasReward && isUnseen("xuyuan"), hasReward);
}

void MainCityLayer::updateLimitGift() {
    const auto gifts = limitedGiftsOnOffer();
    if (!showEntry(button_limitgift, !gifts.empty())) return;
    const bool hasUnseenGift = std::ranges::any_of(gifts, [](const auto& gift) {
        return deviceStore().getInteger("limit_gift_show_id" + std::to_string(gift.first)) == 0;
    });
    markEntry(button_limitgift, hasUnseenGift, isUnvisited("limit_gift"));
}

void MainCityLayer::updateSilkbagBtn() {
    if (!showEntry(button_silkbag, isOpenSilk())) return;
    markEntry(button_silkbag, isHaveNewbySilk(), isHaveRedbySilk() || isUnvisited("silk"));
}

void MainCityLayer::_updateSevendayRed() {
    markEntry(button_sevenday, false, node_sevenday->isVisible() && getSevendayNeedRed());
}

void MainCityLayer::_updateActivityRed() {
    markEntry(button_activity, getActivityNeedNew(), getActivityNeedRed() || getExtraActivityNeedRed());
    markEntry(button_act6, false,
              qxdata::Base().hasRewardWaiting(GROWTH_FUND_ACTIVITY_ID) || checkActivityFoundationRedPoint());
}

void MainCityLayer::updataFoundationAndInsurance() {
    const bool isInsured = getInsuranceOpen();
    showEntry(button_act6, !isInsured && !activityIsNoValue(GROWTH_FUND_ACTIVITY_ID));
    if (showEntry(button_insurance, isInsured)) _updateInsuranceRed();
}

// Unlike the other entries it keeps a red point that it has while the new mark is due.
void MainCityLayer::_updateInsuranceRed() {
    if (hasUnseenInsurance()) return showNewMark(*button_insurance, true);
    constexpr int kinds[] = {insurance_type_diet, insurance_type_partner, insurance_type_surroundings,
                             insurance_type_pet};
    markEntry(button_insurance, false, std::ranges::any_of(kinds, [](int kind) { return getInsuranceNeedRed(kind); }));
}

void MainCityLayer::updateFirstPayBtn() {
    using enum FirstPayState;
    const FirstPayState state = getFirstPayState();
    if (state == AllTaken) return node_shouchong->setVisible(false);
    if (state == NotPaidToday || state == DailyBonusWaiting)
        button_shouchong->textAt("btn_name")->setString("Nạp đầu ngày");
    markEntry(button_shouchong, false, state == FirstBonusWaiting || state == DailyBonusWaiting);
}

void MainCityLayer::updateBlackMarket() {
    if (qxdata::Base().getLevel() < black_market_data_desc().level) return;
    showStallMark(*black_market_btn, isBlackMarketMarkDue(checkActivityNew("blackmarket"), getServerTime()));
}

void MainCityLayer::updateSigninCircle() {
    const bool isWaiting =
        !qxdata::Base().getRewardHasGet() || qxdata::SignIn().getDailySignState() == LuxurySign::Waiting;
    showRedPoint(*btn_qiandao, isWaiting, SERVICE_POINT_SCALE);
}

void MainCityLayer::updateMailCircle() {
    showRedPoint(*button_mail, qxdata::Base().getHasNewMailFlag(), SERVICE_POINT_SCALE);
}

void MainCityLayer::RequestFriendCircle() {
    sendMessage(GetFriendApplyList{}, [](const GetFriendApplyList::Reply& reply) {
        qxdata::Friend().initRequest(reply.requests);
        checkFriendsOfOpenCity();
    });
    sendMessage(GetFriendList{}, [](const GetFriendList::Reply& reply) {
        qxdata::Friend().initFriend(reply.friends, reply.energyCollected);
        checkFriendsOfOpenCity();
    });
}

void MainCityLayer::CheckFriendCircle() {
    const FriendData& friends = qxdata::Friend();
    const bool canCollect = friends.HasReceiveEnergy() && friends.GetEnergyCount() != FRIEND_ENERGY_PER_DAY;
    ShowFriendCircle(canCollect || friends.HasFriendRequest());
}

void MainCityLayer::ShowFriendCircle(bool show) { showRedPoint(*btn_friend, show, SERVICE_POINT_SCALE); }
