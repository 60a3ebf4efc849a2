/*
 * Answers the requests that buy refills such as energy, gold, arena fights and resets. Most sales
 * run through payStep, which counts the purchase, finds the price that belongs to that number and
 * takes the payment; deliver or the handler itself then gives the goods. The counters last one
 * day: they sit in DailyPurchases, except the one for action points in DailyData, and the day
 * change clears both.
 */
#include "localserver/buy_resource.h"

#include "base/game_constants.h"
#include "base/number.h"
#include "localserver/collections.h"
#include "localserver/login.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "protocol/buy_resource.h"
#include "protocol/user_info.h"
#include "tables/activity/score_events.h"
#include "tables/arena.h"
#include "tables/entire_war.h"
#include "tables/guild.h"
#include "tables/pay.h"
#include "tables/small_features.h"
#include "tables/stores.h"

namespace localserver {
namespace {

constexpr int WAR_GOD_TRAININGS = 20;
constexpr int ACTION_POINTS_A_PURCHASE = 10;
// Repeated entries act as weights: of the twelve, six are 1, three are 2, two are 3 and one is 5.
constexpr std::array GOLD_CRITS{1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 5};

const VipLevel& vipOf(Session& s) { return *vip_config_xml_data_level(s.role().vipLevel); }
BuyResourceBlock& madeToday(Session& s) { return s.data<DailyPurchases>().made; }
void payDiamonds(Session& s, int amount) { s.pay({ITEM_DIAMOND, 0, amount}); }

// Gives the purchase's number today.
int countPurchase(int& made, int limit) {
    // The limit is checked before the count goes up, so a refused purchase leaves the counter as
    // it was. With a limit of 3, the third purchase returns 3 and the fourth is refused.
    require(made < limit, NOT_ENOUGH_BUY_RESOURCE_TIMES);
    return ++made;
}

// The counter comes in by reference, so that counting changes the saved data. A dailyBuff of 0
// stands for no reduction, not for a free purchase.
PurchaseStep payStep(Session& s, const char* key, int& made, int limit, double dailyBuff = 0) {
    PurchaseStep step = priceStep(buy_resource_xml_data().at(key), countPurchase(made, limit));
    // The step is a copy, so the table keeps its full price. A price of 25 with a buff of 0.5
    // comes to 12.5 and is taken as 12.
    if (dailyBuff != 0) step.consume.amount = floorToInteger(step.consume.amount * dailyBuff);
    s.pay(step.consume);
    return step;
}

ResourceSale deliver(Session& s, const PurchaseStep& step) {
    s.grant(step.get);
    return {step.consume, step.get};
}

ResourceSale sellEnergy(Session& s) {
    const double buff = dailyBuffOn(timestampToServerDateTime(s.now()).wday, s.serverOpenDay(), daily_buff_buy_energy);
    return deliver(s, payStep(s, "buy_energy", madeToday(s).m_iBuyEnergyTimes, vipOf(s).buy_energy_times, buff));
}

ResourceSale sellVitality(Session& s) {
    return deliver(s, payStep(s, "buy_vitality", madeToday(s).m_iBuyVitalityTimes, vipOf(s).buy_vitality_times));
}

ResourceSale sellSkillPoints(Session& s) {
    return deliver(s,
                   payStep(s, "buy_skill_points", madeToday(s).m_iBuySkillPointTimes, vipOf(s).buy_skill_points_times));
}

BuyGold::Reply sellGold(Session& s) {
    PurchaseStep step = payStep(s, "buy_gold", madeToday(s).m_iBuyGoldTimes, vipOf(s).buy_gold_times);
    const int least = s.data<PayLedger>().hasSupremeCard(s.now()) ? 2 : 1;
    // The card raises the floor and leaves the draw alone: a drawn 1 becomes 2, while 3 or 5
    // stays.
    const int crit = std::max(least, s.random().pick(GOLD_CRITS));
    step.get.amount *= crit;
    s.grant(step.get);
    return {crit, step.consume, step.get};
}

// As many as the day's limit leaves, but at least one.
SequentialBuyGold::Reply sellGoldSteps(Session& s) {
    // With a limit of 20 and 17 made, three sales follow. With all 20 made the lower bound still
    // gives one, and countPurchase then refuses it, so the player gets the error and not an empty
    // reply.
    const int steps =
        std::clamp(vipOf(s).buy_gold_times - madeToday(s).m_iBuyGoldTimes, 1, SequentialBuyGold::MOST_STEPS);
    SequentialBuyGold::Reply reply;
    for (int step = 0; step < steps; ++step) {
        const BuyGold::Reply sale = sellGold(s);
        // Each sale has a price of its own, so the amounts are added up; type and id are taken
        // from the latest sale.
        reply.price = {sale.price.type, sale.price.id, reply.price.amount + sale.price.amount};
        reply.results.push_back({sale.crit, sale.gain});
    }
    return reply;
}

void sellEndlessReset(Session& s) {
    payStep(s, "refresh_unlimit", madeToday(s).m_iBuyUnlimitLevelTimes, vipOf(s).refresh_unlimit_times);
}

RefreshPvpFightTimes::Reply sellArenaFights(Session& s) {
    payStep(s, "refresh_pvp", madeToday(s).m_iBuyPvpFightTimes, vipOf(s).refresh_pvp_times);
    return {pvp_config_xml_data().pvp_daily_challenge_time};
}

RefreshPvpFightCD::Reply sellArenaCooldown(Session& s) {
    s.pay(pvp_config_xml_data().cooldownCost);
    // The moment returned lies one whole cooldown back, so a cooldown counted from it ends now.
    return {s.now() - pvp_config_xml_data().pvp_challenge_cd_time};
}

void sellWarGodTrainings(Session& s) {
    payStep(s, "refresh_wushen", madeToday(s).m_iBuyWushenUpgradeTimes, vipOf(s).refresh_wushen_times);
    // Sets the number and does not add to it: trainings still left are not carried over.
    s.data<WarGods>().trainingsLeft = WAR_GOD_TRAININGS;
}

void sellPassKillReset(Session& s) {
    const int n = countPurchase(s.data<DailyPurchases>().passKillResets, vipOf(s).refresh_corss_fight_times);
    payDiamonds(s, get_cross_fight_refresh_cost(n));
}

BuyActionCoin::Reply sellActionPoints(Session& s) {
    std::optional<int>& made = s.data<DailyData>().block.m_iBuyActionPointCount;
    // The counter may be unset. The emplace stores 0 or the old value and returns a reference to
    // it, so countPurchase raises the stored number itself.
    const int n = countPurchase(made.emplace(made.value_or(0)), vipOf(s).buy_action_coin_count);
    payDiamonds(s, priceStep(getEntireWarData().buy_action_coin, n).cost);
    // Comes after the count has gone up, so that the pushed data holds the new number.
    pushDailyData(s);
    return {ACTION_POINTS_A_PURCHASE, s.now()};
}

BuyScoreLevelFight::Reply sellScoreFight(Session& s) {
    // No limit is checked here; the number only selects the price.
    const int n = ++s.data<DailyPurchases>().scoreFights;
    payDiamonds(s, priceStep(getScoreLevelActivityInfo().buy_fightcount_cost, n).cost);
    return {{.m_iLeftFightTime = 1, .m_iBuyFightTime = n}};
}

}  // namespace

void addBuyResourceAnswers(Server& server) {
    server.onDayChange([](Session& s) {
        s.data<DailyPurchases>() = {};
        s.data<DailyData>().block.m_iBuyActionPointCount = 0;
    });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.purchases = madeToday(s);
        // This counter is kept outside the block of purchases, so the reply needs it copied
        // separately.
        reply.avatar.m_iCrossFightRefreshResetTimesTimes = s.data<DailyPurchases>().passKillResets;
    });
    server.on<BuyEnergy>(sellEnergy);
    server.on<BuyVitality>(sellVitality);
    server.on<BuySkillPoint>(sellSkillPoints);
    server.on<BuyGold>(sellGold);
    server.on<SequentialBuyGold>(sellGoldSteps);
    server.on<RefreshUnlimitLevelTimes>(sellEndlessReset);
    server.on<RefreshPvpFightTimes>(sellArenaFights);
    server.on<RefreshPvpFightCD>(sellArenaCooldown);
    server.on<RefreshWushenUpgradeTimes>(sellWarGodTrainings);
    server.on<RefreshPassKillResetTimes>(sellPassKillReset);
    server.on<BuyActionCoin>(sellActionPoints);
    server.on<RemoveFightFailCD>([](Session& s) { payDiamonds(s, get_gvg_atk_def_info().remove_cd_cost); });
    server.on<BuyScoreLevelFight>(sellScoreFight);
}

}  // namespace localserver
