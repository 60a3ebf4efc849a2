/*
 * Sells the growth fund, the flash hero and single offers, and marks the tiers that the role's
 * level has reached. Each sale checks its activity's row, takes the payment, grants what was
 * bought if it has goods to give, and records the purchase in the row, which the next request is
 * checked against. The row's progress is no running count here: it says whether the fund is
 * bought, or holds the flash hero's SaleState.
 */
#include "localserver/activity_sales.h"

#include "base/bitmap.h"
#include "base/found.h"
#include "base/item_type.h"
#include "localserver/activity_records.h"
#include "localserver/server.h"
#include "protocol/activity_panels.h"
#include "tables/activity/catalogue.h"

// The growth fund, the level gifts, the flash hero and the goods sold unit by unit.
namespace localserver {
namespace {

constexpr int GOLD_SALE_VIP = 2;  // the VIP level from which the flash hero also sells for gold
// Compared with the order number of the claim request.
enum SaleMode : int { WITH_GOLD = 1, WITH_DIAMONDS = 2 };
// Kept in the row's progress. The first two follow the VIP level, while BOUGHT is final.
enum SaleState : std::int64_t { DIAMONDS_ONLY = 0, GOLD_TOO = 1, BOUGHT = 2 };

ActivityRow& rowOf(Session& s, int id) { return s.data<ActivityBook>().row(id); }

// Only sets tiers and never clears one. At level 25, tiers with counts 10 and 20 are marked and
// one with 30 is not.
void markLevels(Session& s, ActivityRow& row, const ActivityTiers& tiers) {
    for (const ActivityTier& tier : tiers) {
        if (s.role().level >= tier.count) setTier(row.complete, tier.order);
    }
}

ReceiveActiveBonus::Reply answerOf(const ActivityRow& row, ItemTriples items) {
    return {row.id, row.lastAwardTime, row.taken, row.complete, std::move(items), row.extras};
}

BuyFoundation::Reply buyFund(Session& s, const BuyFoundation&) {
    const GrowthFund& fund = activity_desc_xml_data<GrowthFund>(GROWTH_FUND_ACTIVITY_ID);
    ActivityRow& row = rowOf(s, GROWTH_FUND_ACTIVITY_ID);
    require(row.progress == 0, PARAMETER_ERROR);
    require(s.role().vipLevel >= fund.info.vip_level, NOT_ENOUGH_VIP_LEVEL);
    s.pay({ITEM_DIAMOND, 0, fund.info.price_amount});
    row.progress = 1;
    // Marked at once, so that the reply already shows the tiers for levels reached before the
    // purchase.
    markLevels(s, row, fund.actives);
    return {{}, {}, row.taken, row.complete, row.progress};
}

}  // namespace

// Can be called before any read or claim, since a repeat with the same role changes nothing. It
// goes through the whole catalogue, open or not.
void settleActivities(Session& s) {
    for (const auto& [id, activity] : activity_config_xml_data()) {
        switch (activity.desc.type) {
            case ACTIVITY_GROWTH_FUND:
                // The fund's tiers count only once it is bought, whatever the level.
                if (rowOf(s, id).progress == 1) markLevels(s, rowOf(s, id), activity.tiers());
                break;
            case ACTIVITY_LEVEL_GIFT:
            case ACTIVITY_WITHOUT_PAGE: markLevels(s, rowOf(s, id), activity.tiers()); break;
            case ACTIVITY_ONE_ITEM_SALE:
                // Without this test a sold flash hero would be put on sale again.
                if (rowOf(s, id).progress != BOUGHT)
                    rowOf(s, id).progress = s.role().vipLevel >= GOLD_SALE_VIP ? GOLD_TOO : DIAMONDS_ONLY;
                break;
            default: break;
        }
    }
}

ReceiveActiveBonus::Reply sellFlashHero(Session& s, const ReceiveActiveBonus& request) {
    // Brings the sale state up to the current VIP level before it is tested below.
    settleActivities(s);
    const OneItemSale& sale = activity_desc_xml_data<OneItemSale>(request.activityId);
    ActivityRow& row = rowOf(s, request.activityId);
    require(row.progress != BOUGHT, PARAMETER_ERROR);
    // At VIP level 1 the state is DIAMONDS_ONLY, so a request to pay with gold is refused; from
    // level 2 it passes.
    require(request.order == WITH_DIAMONDS || row.progress == GOLD_TOO, CONDITION_NOT_MET);
    s.pay(request.order == WITH_GOLD ? ItemTriple{ITEM_GOLD, 0, sale.limit_consume_amount}
                                     : ItemTriple{ITEM_DIAMOND, 0, sale.consume_amount});
    s.grant(sale.award);
    row.progress = BOUGHT;
    row.lastAwardTime = s.now();
    return answerOf(row, {sale.award});
}

// A unit of the welfare shop for its price, or of the exchange for its items.
ReceiveActiveBonus::Reply sellOffer(Session& s, const ReceiveActiveBonus& request) {
    const ActivityOffers& offers = activity_desc_xml_data<ActivityOffers>(request.activityId);
    const auto offer = atPosition(offers, request.order);
    ActivityRow& row = rowOf(s, request.activityId);
    // The order number is both the offer's position and its bit in the taken tiers, so each offer
    // sells once.
    require(offer && !isTierSet(row.taken, request.order), PARAMETER_ERROR);
    // An offer that lists costs takes those and ignores its price.
    s.pay(offer->costs.empty() ? ItemTriples{offer->price} : offer->costs);
    s.grant(offer->award);
    setTier(row.taken, request.order);
    row.lastAwardTime = s.now();
    return answerOf(row, {offer->award});
}

// Only the fund has a request of its own; the other sales are reached through the general activity
// claim, which picks them by type.
void addActivitySaleAnswers(Server& server) { server.on<BuyFoundation>(buyFund); }

}  // namespace localserver
