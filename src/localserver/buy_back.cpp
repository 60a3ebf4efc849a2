/*
 * Sells back missed chances for diamonds, within a daily limit for each kind. BuyBackLedger counts
 * what was bought today and is emptied at the day change; addBuyBackCounts writes those counts and
 * the limits into rows meant for the client.
 */
#include "localserver/buy_back.h"

#include "base/found.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "protocol/activity.h"
#include "protocol/activity_panels.h"
#include "protocol/stage_rewards.h"
#include "tables/activity/catalogue.h"
#include "tables/small_features.h"

// The chances of the day that the player let pass, bought back for diamonds: the lunch's energy, and plays of the
// challenge stages.
namespace localserver {
namespace {

struct BuyBackLedger {
    static constexpr const char* savedAs = "buy_back";

    std::map<int, int> bought;  // today, by kind
    FIELDS(bought)
};

// The first offer of this kind, or an empty record, which callers must check.
Record<BuyBackOffer> offerOf(int kind) {
    return findFirst(getBuyBackData(), [kind](const BuyBackOffer& offer) { return offer.back_type == kind; });
}

GetBuyBackCount::Reply buyBack(Session& s, const GetBuyBackCount& request) {
    const auto offer = offerOf(request.kind);
    require(static_cast<bool>(offer), PARAMETER_ERROR);
    // A kind not bought today gets an entry of 0 here.
    int& bought = s.data<BuyBackLedger>().bought[request.kind];
    // With max_count 3 and 2 bought, one more passes and two are refused.
    require(request.count >= 1 && bought + request.count <= offer->max_count, CONDITION_NOT_MET);
    // Widened before multiplying, so the product is formed in 64 bits.
    s.pay({ITEM_DIAMOND, 0, static_cast<std::int64_t>(offer->price) * request.count});
    bought += request.count;
    ItemTriples gained;
    // Lunch pays out its energy at once, taken from the first meal slot. Other kinds grant no
    // item; for them the purchase is the raised count.
    if (request.kind == buy_back_type_lunch) {
        const MealSlots& meals = activity_desc_xml_data<MealSlots>(MEAL_ACTIVITY_ID);
        gained.push_back({ITEM_ENERGY, 0, static_cast<std::int64_t>(meals.front().energy_amount) * request.count});
    }
    s.grant(gained);
    s.push<NotifyBuyBackInfo>({challengeEntryRows(s)});
    return {request.kind, request.count, {}, gained};
}

}  // namespace

void addBuyBackCounts(Session& s, std::vector<BuyBackRow>& rows) {
    // The lunch row is added if the caller did not bring one, and not doubled if he did.
    if (std::ranges::none_of(rows, [](const BuyBackRow& row) { return row.m_iBackType == buy_back_type_lunch; }))
        rows.push_back({.m_iBackType = buy_back_type_lunch});
    for (BuyBackRow& row : rows) {
        const auto offer = offerOf(row.m_iBackType);
        // Kinds that are not on offer keep their row as it came.
        if (!offer) continue;
        row.buyLimit = offer->max_count;
        row.m_iBuyBackCount = s.data<BuyBackLedger>().bought[row.m_iBackType];
    }
}

void addBuyBackAnswers(Server& server) {
    server.on<GetBuyBackCount>(buyBack);
    // The hub and the city ask for the activities when they open; the counts come with them.
    server.after(GET_ALL_ACTIVE_INFO, [](Session& s) { s.push<NotifyBuyBackInfo>({challengeEntryRows(s)}); });
    server.onDayChange([](Session& s) { s.data<BuyBackLedger>().bought.clear(); });
}

}  // namespace localserver
