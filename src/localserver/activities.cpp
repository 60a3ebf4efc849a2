#include "base/bitmap.h"
#include "base/found.h"
#include "base/item_type.h"
#include "base/lists.h"
#include "localserver/activity_records.h"
#include "localserver/fortune_cat.h"
#include "localserver/lanterns.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/activity.h"
#include "tables/activity/catalogue.h"
#include "tables/pay.h"

// The activities of the hub whose tiers the player reaches by topping up, and the claim of any reached tier.
namespace localserver {
namespace {

constexpr int TOP_UP_TYPES[] = {ACTIVITY_TOTAL_PAY, ACTIVITY_DAILY_PAY};

RoleCalendar calendarOf(Session& s) {
    return {.now = s.now(),
            .createTime = s.role().createTime,
            .openTime = s.role().serverOpenTime,
            .serverDay = s.serverOpenDay(),
            .level = s.role().level};
}

bool isTopUp(const ActivityInfo& activity) { return contains(TOP_UP_TYPES, activity.desc.type); }

// Each tier whose goal the progress meets is reached.
void markReached(ActivityRow& row, const ActivityTiers& tiers) {
    for (const ActivityTier& tier : tiers) {
        if (row.progress >= tier.count) setTier(row.complete, tier.order);
    }
}

void countTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    if (!product) return;
    for (const int id : openActivityIds(calendarOf(s))) {
        const auto activity = get_activity_info(id);
        if (!activity || !isTopUp(*activity)) continue;
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.progress += product->price;
        markReached(row, activity->tiers());
    }
}

// Today's top-up starts again from nothing, and the meals are served again.
void startNewDay(Session& s) {
    for (auto& [id, row] : s.data<ActivityBook>().rows) {
        const auto activity = get_activity_info(id);
        if (activity && activity->desc.type == ACTIVITY_DAILY_PAY) row = ActivityRow{id};
        if (activity && activity->desc.type == ACTIVITY_MEAL) row.taken.clear();
    }
}

// The meal being served, once; its energy comes with the reply's base block, so the reply lists no items.
ReceiveActiveBonus::Reply serveMeal(Session& s) {
    const CurrentMeal meal = mealAt(s.now());
    ActivityRow& row = s.data<ActivityBook>().row(MEAL_ACTIVITY_ID);
    require(meal.served, CONDITION_NOT_MET);
    require(!isTierSet(row.taken, meal.slot), PARAMETER_ERROR);
    setTier(row.taken, meal.slot);
    row.lastAwardTime = s.now();
    s.grant({ITEM_ENERGY, 0, activity_desc_xml_data<MealSlots>(MEAL_ACTIVITY_ID).at(meal.slot - 1).energy_amount});
    return {row.id, row.lastAwardTime, row.taken, row.complete, {}};
}

ReceiveActiveBonus::Reply claim(Session& s, const ReceiveActiveBonus& request) {
    const auto activity = get_activity_info(request.activityId);
    require(static_cast<bool>(activity), PARAMETER_ERROR);
    if (activity->desc.type == ACTIVITY_MEAL) return serveMeal(s);
    if (activity->desc.type == ACTIVITY_FORTUNE_CAT) return feedFortuneCat(s, request.activityId);
    if (activity->desc.type == ACTIVITY_LANTERNS) return lightFlower(s, request);
    const ActivityTiers& tiers = activity->tiers();
    const auto tier = std::ranges::find(tiers, request.order, &ActivityTier::order);
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    require(tier != tiers.end() && isTierSet(row.complete, tier->order), CONDITION_NOT_MET);
    require(!isTierSet(row.taken, tier->order), PARAMETER_ERROR);
    setTier(row.taken, tier->order);
    row.lastAwardTime = s.now();
    s.grant(tier->rewards);
    return {row.id, row.lastAwardTime, row.taken, row.complete, tier->rewards};
}

// The veteran has topped up 120 during the cumulative activities, and taken the first tier of each.
void topUpVeteran(Session& s) {
    for (const auto& [id, activity] : activity_config_xml_data()) {
        if (!isTopUp(activity)) continue;
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.progress = activity.desc.type == ACTIVITY_TOTAL_PAY ? 120 : 30;
        markReached(row, activity.tiers());
        setTier(row.taken, 1);
    }
}

}  // namespace

void addActivityAnswers(Server& server) {
    server.after<YueNanDeposit>(countTopUp);
    server.on<ReceiveActiveBonus>(claim);
    server.onDayChange(startNewDay);
    server.onVeteran(topUpVeteran);
}

}  // namespace localserver
