/*
 * Narrows the player's bags and limited gifts to those on offer and decides when their buttons,
 * badges and new marks show. The bag functions all rest on isLive, which tests the table row
 * first; keepsButtonShown then adds a stricter rule for the button. Nothing is cached, so each
 * call reads the player's data and the server time again.
 */
#include "rules/badges/pay.h"

#include "player/calendar.h"
#include "player/models/pay_model.h"
#include "rules/badges/checks.h"
#include "rules/seen_marks.h"
#include "tables/pay.h"

namespace {

constexpr int BAG_CLAIMABLE = 1, BAG_CLAIMED = 2;
constexpr int UNLIMITED_PURCHASES = 999;

constexpr int RECOMMENDED_PACK_TYPE = 1;
constexpr int RECOMMENDED_PACK_INDEX = 17;
constexpr int RECOMMENDED_PACK_LEVEL = 60;
constexpr std::int64_t RECOMMENDED_PACK_SECONDS = 3 * SECONDS_PER_DAY;

// Dereferences the bag's table row, so isLive or keepsButtonShown must have accepted the bag
// first.
int depositOf(const SilkBagInfo& bag) { return getOnesilkbagdata(bag.silk_id)->deposit_id; }
int purchasesLeft(const SilkBagInfo& bag) { return PayModel().getBuyLimit(depositOf(bag)); }

// Claiming does not end a bag that can still be bought: with 3 buys left it stays live, with 0 it
// drops out. An unclaimed bag stays until its end time, whatever its buys.
bool isLive(const SilkBagInfo& bag) {
    return getOnesilkbagdata(bag.silk_id) && bag.end_time > getServerTime() &&
           (bag.receive_state != BAG_CLAIMED || purchasesLeft(bag) != 0);
}

bool keepsButtonShown(const SilkBagInfo& bag) {
    return isLive(bag) && (bag.receive_state != BAG_CLAIMED || purchasesLeft(bag) != UNLIMITED_PURCHASES);
}

const std::vector<SilkBagInfo>& allBags() { return qxdata::Base().getsilkbagInfo(); }

}  // namespace

std::vector<SilkBagInfo> get_silk_bag_data() {
    std::vector<SilkBagInfo> bags;
    std::ranges::copy_if(allBags(), std::back_inserter(bags), isLive);
    // The sort reads each bag's row, so the filter must run before it. Bags of equal order keep
    // their stored sequence.
    std::ranges::stable_sort(bags, std::greater(),
                             [](const SilkBagInfo& bag) { return getOnesilkbagdata(bag.silk_id)->order; });
    return bags;
}

bool isUpdataSilkData() { return !std::ranges::all_of(allBags(), isLive); }
bool isOpenSilk() { return std::ranges::any_of(allBags(), keepsButtonShown); }

bool isOpenOneSilk(int depositId) {
    return std::ranges::any_of(
        allBags(), [&](const SilkBagInfo& bag) { return keepsButtonShown(bag) && depositOf(bag) == depositId; });
}

bool isHaveRedbySilk() {
    return std::ranges::any_of(
        allBags(), [](const SilkBagInfo& bag) { return isLive(bag) && bag.receive_state == BAG_CLAIMABLE; });
}

bool isHaveNewbySilk() {
    // A claimed bag without a buying limit can count as new, but only while another bag keeps the
    // button shown.
    return isOpenSilk() && std::ranges::any_of(allBags(), [](const SilkBagInfo& bag) {
               return isLive(bag) && checkActivityNew("Silkbag" + std::to_string(depositOf(bag))) == 0;
           });
}

bool checkRecommendShow(int type) {
    const Timestamp since = deviceStore().getTimestamp("level60timestamp");
    return type == RECOMMENDED_PACK_TYPE && PayModel().getBuyLimit(RECOMMENDED_PACK_INDEX) > 0 &&
           qxdata::Base().getLevel() >= RECOMMENDED_PACK_LEVEL &&
           (since == 0 || getServerTime() - since < RECOMMENDED_PACK_SECONDS);
}

bool isGetAllVipReward() {
    return std::ranges::all_of(vip_config_xml_data(), [](const auto& entry) {
        const auto& [level, row] = entry;
        // Levels above the player's, and levels without daily rewards, do not hold the result
        // back.
        return level > qxdata::Base().getVipLevel() || row.dayRewards.empty() ||
               isBitSet(qxdata::Base().getVipDailyAward(), level);
    });
}

std::map<int, const PayPack*> getLimitGiftList() {
    auto gifts = limitdeposit_xml_data();
    std::erase_if(gifts, [](const auto& gift) {
        return !checkCommonOpen(gift.second->window) || PayModel().getBuyLimit(gift.first) <= 0;
    });
    removeFillingLimitGift(gifts);
    return gifts;
}
