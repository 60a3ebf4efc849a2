#include <span>

#include "base/bitmap.h"
#include "base/found.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/lists.h"
#include "base/server_time.h"
#include "localserver/activity_records.h"
#include "localserver/activity_sales.h"
#include "localserver/activity_tasks.h"
#include "localserver/fortune_cat.h"
#include "localserver/hero_collection.h"
#include "localserver/heroes.h"
#include "localserver/lanterns.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "localserver/seven_days.h"
#include "localserver/themes.h"
#include "protocol/account.h"
#include "protocol/activity.h"
#include "protocol/summon.h"
#include "protocol/user_info.h"
#include "tables/activity/catalogue.h"
#include "tables/pay.h"
#include "tables/small_features.h"
#include "tables/talents.h"

// The activities of the hub whose tiers the player reaches by topping up, spending, drawing heroes and logging in,
// and the claim of any reached tier.
namespace localserver {
namespace {

constexpr int TOP_UP_TYPES[] = {ACTIVITY_TOTAL_PAY, ACTIVITY_DAILY_PAY};
constexpr int SPENDING_TYPES[] = {ACTIVITY_SPENDING, ACTIVITY_UNCAPPED_SPENDING};
constexpr int DRAW_TYPES[] = {ACTIVITY_RECRUIT_COUNT};
constexpr int COUNTED_LOGIN_TYPES[] = {ACTIVITY_COUNTED_LOGINS};
// Counted again from nothing every day.
constexpr int DAILY_TYPES[] = {ACTIVITY_DAILY_PAY, ACTIVITY_UNCAPPED_SPENDING};

// Each tier whose goal the progress meets is reached.
void markReached(ActivityRow& row, const ActivityTiers& tiers) {
    for (const ActivityTier& tier : tiers) {
        if (row.progress >= tier.count) setTier(row.complete, tier.order);
    }
}

// Adds to the progress of every open activity of those types.
void countTowards(Session& s, std::span<const int> types, std::int64_t amount) {
    for (const int id : openActivityIds(calendarOf(s))) {
        const auto activity = get_activity_info(id);
        if (!activity || !contains(types, activity->desc.type)) continue;
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.progress += amount;
        markReached(row, activity->tiers());
    }
}

// A top-up counts towards the totals, and reaches every single top-up tier of its amount or less.
void countTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    if (!product) return;
    countTowards(s, TOP_UP_TYPES, product->price);
    for (const int id : openActivityIds(calendarOf(s))) {
        const auto activity = get_activity_info(id);
        if (!activity || activity->desc.type != ACTIVITY_PAY_AMOUNT) continue;
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.progress = product->price;
        markReached(row, activity->tiers());
        row.progress = 0;
    }
}

void countDraws(Session& s, const DrawCommodity&, DrawCommodity::Reply& reply) {
    countTowards(s, DRAW_TYPES, std::max<std::int64_t>(1, std::ssize(reply.items)));
}

// The first login of a day counts; the login-day lists reach the tiers of the days counted.
void countLogin(Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
    ActivityBook& book = s.data<ActivityBook>();
    if (book.lastLoginDay != s.today()) {
        book.lastLoginDay = s.today();
        ++book.loginDays;
        countTowards(s, COUNTED_LOGIN_TYPES, 1);
    }
    for (const auto& [id, activity] : activity_config_xml_data()) {
        if (activity.desc.type != ACTIVITY_LOGIN_DAYS) continue;
        ActivityRow& row = book.row(id);
        row.progress = book.loginDays;
        markReached(row, activity.tiers());
    }
    login.avatar.m_iAddUpLoginDay = book.loginDays;
}

// Today's top-up and spending start again from nothing, and the meals are served again.
void startNewDay(Session& s) {
    for (auto& [id, row] : s.data<ActivityBook>().rows) {
        const auto activity = get_activity_info(id);
        if (activity && contains(DAILY_TYPES, activity->desc.type)) row = ActivityRow{id};
        if (activity && activity->desc.type == ACTIVITY_MEAL) row.taken.clear();
    }
}

// What the recruited heroes with a talent of that kind add, by their star and colour.
int talentBonus(Session& s, int kind) {
    int total = 0;
    for (const auto& [id, hero] : s.data<HeroRoster>().heroes) {
        const auto talent = lookup(gettalentdata(), id);
        if (talent && hero.m_iLevel > 0 && talent->main.type == kind)
            total += talent->valueAt(hero.m_iStar, hero.m_iColor);
    }
    return total;
}

// The meal being served, once, with what the heroes' talents add and the day's bonus; its energy comes with the
// reply's base block, so the reply lists no items.
ReceiveActiveBonus::Reply serveMeal(Session& s) {
    const CurrentMeal meal = mealAt(s.now());
    ActivityRow& row = s.data<ActivityBook>().row(MEAL_ACTIVITY_ID);
    require(meal.served, CONDITION_NOT_MET);
    require(!isTierSet(row.taken, meal.slot), PARAMETER_ERROR);
    setTier(row.taken, meal.slot);
    row.lastAwardTime = s.now();
    const double energy = activity_desc_xml_data<MealSlots>(MEAL_ACTIVITY_ID).at(meal.slot - 1).energy_amount +
                          talentBonus(s, talent_type_extraEatEnergy);
    const double bonus = dailyBuffOn(timestampToServerDateTime(s.now()).wday, s.serverOpenDay(), daily_buff_lunch);
    s.grant({ITEM_ENERGY, 0, static_cast<std::int64_t>(bonus != 0 ? energy * bonus : energy)});
    return {row.id, row.lastAwardTime, row.taken, row.complete, {}};
}

ReceiveActiveBonus::Reply claim(Session& s, const ReceiveActiveBonus& request) {
    if (isSevenDayActivity(request.activityId)) return claimSevenDay(s, request);
    if (isThemeActivity(request.activityId)) return claimTheme(s, request);
    const auto activity = get_activity_info(request.activityId);
    require(static_cast<bool>(activity), PARAMETER_ERROR);
    switch (activity->desc.type) {
        case ACTIVITY_MEAL: return serveMeal(s);
        case ACTIVITY_FORTUNE_CAT: return feedFortuneCat(s, request.activityId);
        case ACTIVITY_LANTERNS: return lightFlower(s, request);
        case ACTIVITY_HERO_RECRUIT: return claimHeroCollection(s, request);
        case ACTIVITY_ONE_ITEM_SALE: return sellFlashHero(s, request);
        case ACTIVITY_DISCOUNT_SHOP:
        case ACTIVITY_EXCHANGE: return sellOffer(s, request);
        default: break;
    }
    settleActivities(s);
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

// The veteran's progress in an activity of a type that the player moves forward, 0 for the others.
std::int64_t veteranProgress(int type) {
    switch (type) {
        case ACTIVITY_TOTAL_PAY: return 120;
        case ACTIVITY_DAILY_PAY: return 30;
        case ACTIVITY_SPENDING: return 1500;
        case ACTIVITY_UNCAPPED_SPENDING: return 2500;
        case ACTIVITY_RECRUIT_COUNT: return 12;
        case ACTIVITY_COUNTED_LOGINS: return 2;
        case ACTIVITY_PAY_AMOUNT: return 300;
        default: return 0;
    }
}

constexpr int VETERAN_LOGIN_DAYS = 4;  // before today's

constexpr int GIFT_TYPES[] = {ACTIVITY_LEVEL_GIFT, ACTIVITY_LOGIN_DAYS, ACTIVITY_GROWTH_FUND};

// He has bought the growth fund, and taken what it and the level gifts gave for the levels he reached and the login
// gifts for the days he logged in on; today's login brings the next.
void takeLevelAndLoginGifts(Session& s) {
    ActivityBook& book = s.data<ActivityBook>();
    book.row(GROWTH_FUND_ACTIVITY_ID).progress = 1;
    settleActivities(s);
    for (const auto& [id, activity] : activity_config_xml_data()) {
        const int type = activity.desc.type;
        if (!contains(GIFT_TYPES, type)) continue;
        ActivityRow& row = book.row(id);
        if (type == ACTIVITY_LOGIN_DAYS) {
            row.progress = book.loginDays;
            markReached(row, activity.tiers());
        }
        takeReachedTiers(row);
    }
}

// The veteran has topped up, spent and drawn during the running activities, logged in on four days before, and taken
// every tier reached.
void startVeteran(Session& s) {
    for (const auto& [id, activity] : activity_config_xml_data()) {
        const int type = activity.desc.type;
        const std::int64_t progress = veteranProgress(type);
        if (progress == 0) continue;
        ActivityRow& row = s.data<ActivityBook>().row(id);
        row.progress = progress;
        markReached(row, activity.tiers());
        takeReachedTiers(row);
        if (type == ACTIVITY_PAY_AMOUNT) row.progress = 0;
    }
    s.data<ActivityBook>().loginDays = VETERAN_LOGIN_DAYS;
}

// He has eaten the meal being served, if one is.
void eatTheMealBeingServed(Session& s) {
    const CurrentMeal meal = mealAt(s.now());
    if (!meal.served) return;
    ActivityRow& row = s.data<ActivityBook>().row(MEAL_ACTIVITY_ID);
    setTier(row.taken, meal.slot);
    row.lastAwardTime = s.now();
}

// A stocked veteran has taken only the first tier of each.
void stockVeteran(Session& s) {
    for (const auto& [id, activity] : activity_config_xml_data()) {
        if (veteranProgress(activity.desc.type) != 0) takeOnlyTheFirstTier(s.data<ActivityBook>().row(id));
    }
}

}  // namespace

void takeOnlyTheFirstTier(ActivityRow& row) {
    row.taken.clear();
    setTier(row.taken, 1);
}

void countDiamondsSpent(Session& s, std::int64_t diamonds) {
    countTowards(s, SPENDING_TYPES, diamonds);
    countActivityTaskSpending(s, diamonds);
}

void addActivityAnswers(Server& server) {
    server.after<YueNanDeposit>(countTopUp);
    for (const Command draw : {BUY_COMMODITY, ITEM_BUY_COMMODITY, FREE_BUY_COMMODITY})
        server.after<DrawCommodity>(draw, countDraws);
    server.after<GetUserInfo>(countLogin);
    server.on<ReceiveActiveBonus>(claim);
    server.onDayChange(startNewDay);
    server.onVeteran(startVeteran);
    server.onPlainVeteran(takeLevelAndLoginGifts);
    server.onPlainVeteran(eatTheMealBeingServed);
    server.onStocked(stockVeteran);
}

}  // namespace localserver
