/*
 * Decides when the activity button and the activity pages carry a new mark or a red badge. The
 * rules keep no state: on each call they combine the static tables with the player's records, so a
 * badge goes once the record behind it changes. New marks compare the running id with the last one
 * seen, while several red badges also light until the page is visited in this login. The button's
 * functions at the top join the page checks below with a logical or, and task and gift checks go
 * through the small helpers in the unnamed namespace.
 */
#include "rules/badges/activities.h"

#include "base/game_constants.h"
#include "base/globals.h"
#include "base/lists.h"
#include "player/currency.h"
#include "player/events/activity_tiers.h"
#include "player/events/open_activities.h"
#include "player/function_open.h"
#include "player/stats/logic_formula.h"
#include "player/teams.h"
#include "rules/activity_pages.h"
#include "rules/badges/checks.h"
#include "rules/schedules.h"
#include "rules/seen_marks.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/pay_events.h"
#include "tables/activity/score_events.h"
#include "tables/activity/task_runs.h"
#include "tables/guidance.h"

namespace {

constexpr int BUY_BACK_LEVEL = 30;
constexpr int TASK_TAKEN = 1;
// For these pages the id of the listed activity itself is held against the last id seen under the
// page's name.
constexpr std::string_view PAGES_MARKED_BY_ID[] = {"ActivityLuckDraw", "ActivityLuckTurntable", "ActivityPayDouble"};

const std::vector<int>& listedActivities() { return qxdata::Base().getVecActivityIds().activity_list; }

// Tasks that the server counts are kept by the type of their activity.
bool isClaimable(ActivityType type, const CountedTask& task, int taskId) {
    // A task without a record cannot be claimed. With a target of 10, progress 10 passes and 9
    // does not; a taken task fails whatever its progress.
    const auto record = qxdata::Base().getActivityTasksDataByID(type, taskId);
    return record && record->m_iState != TASK_TAKEN && record->m_iProgress >= task.target_amount;
}

// Looks for one task that is not taken, and a missing record counts as such. A run without tasks
// therefore comes out as all taken.
bool areAllTaken(ActivityType type, const TaskRun& run) {
    return !anyUpTo(std::ssize(run.task), [&](int taskId) {
        const auto record = qxdata::Base().getActivityTasksDataByID(type, taskId);
        return !record || record->m_iState != TASK_TAKEN;
    });
}

bool isGiftTaken(int series, int gift) { return qxdata::Base().getActivityRevelryStatusByIndex(series, gift) == 1; }

// Tries the gifts series by series and stops at the first that passes; both numbers handed to the
// test count from 1.
bool anyRevelryGift(const TaskRun& run, bool (*passes)(int series, int gift)) {
    return anyRow(run.gifts, [&](const std::vector<RevelryGift>& gifts, int series) {
        return anyUpTo(std::ssize(gifts), [&](int gift) { return passes(series, gift); });
    });
}

}  // namespace

// Each comparison holds a running id or index against the last one seen: with 4 seen and 5 running
// the mark shows, and with 5 seen it does not.
bool getActivityNeedNew() {
    return getActivityRevelryOpen() > checkActivityNew("Revelry") ||
           getActivityMultiTaskOpen() > checkActivityNew("MultiTask") || checkDailyBuffNew() ||
           get_serial_pay_index() > checkActivityNew("SerialPay") || getCommonActivityNew();
}

// The seen id is stored by page name, so two listed activities that share a page also share one
// mark.
bool getCommonActivityNew() {
    return std::ranges::any_of(listedActivities(), [](int id) {
        const std::string page = getActivityClientNameByID(id);
        return contains(PAGES_MARKED_BY_ID, page) && id > checkActivityNew(page);
    });
}

// Either the record's flag or a prompt other than 0 is enough. Listed activities without a record
// are passed over.
bool getActivityNeedRed() {
    return std::ranges::any_of(listedActivities(), [](int id) {
        const auto record = qxdata::Base().findActivityInfo(id);
        return record && (record->m_bRed || record->m_iPrompt != 0) && !checkActivityNotShow(id);
    });
}

bool getExtraActivityNeedRed() {
    return checkActivityRevelryRedPoint() || checkActivityMultiTaskRedPoint() || checkActivityFoundationRedPoint() ||
           checkSerialPayRedPoint() || checkLuckTurntableFreeCount() || checkBuyBackNeedRed() ||
           checkActivityZhouYuRedPoint() || checkActivitySinglePayRedPoint();
}

// Once no gift is left to take, the badge stays off even if the page is unvisited. Before that, an
// unvisited page lights it without a gift being within reach.
bool checkActivityRevelryRedPoint() {
    const auto run = getActivityRevelryInfo(getActivityRevelryOpen());
    return run && anyRevelryGift(*run, [](int series, int gift) { return !isGiftTaken(series, gift); }) &&
           (isUnvisited("Revelry") || anyRevelryGift(*run, checkActivityRevelryReward));
}

// Precondition: while a revelry runs, `series` and `gift` must lie within its table, since both
// lookups below are dereferenced unchecked.
bool checkActivityRevelryReward(int series, int gift) {
    const auto run = getActivityRevelryInfo(getActivityRevelryOpen());
    if (!run || isGiftTaken(series, gift)) return false;
    const std::vector<RevelryGift>& gifts = *atPosition(run->gifts, series);
    const RevelryGift& wanted = *atPosition(gifts, gift);
    // An ordinary gift needs the score alone. The final one ignores the score and waits for the
    // ordinary gifts of its series: with gifts 1 and 2 ordinary and 3 final, 3 opens when 1 and 2
    // are taken.
    if (!wanted.is_final) return qxdata::Base().getActivityRevelryScore() >= wanted.cost_score;
    return !anyRow(
        gifts, [&](const RevelryGift& other, int number) { return !other.is_final && !isGiftTaken(series, number); });
}

// Works as the revelry's badge does: something must be left to take, and then an unvisited page or
// a claimable task lights it.
bool checkActivityMultiTaskRedPoint() {
    const auto run = getActivityMultiTaskInfo(getActivityMultiTaskOpen());
    return run && !areAllTaken(ACTIVITY_MULTI_TASK, *run) &&
           (isUnvisited("MultiTask") || anyUpTo(std::ssize(run->task), checkActivityMultiTaskReward));
}

// A task number outside the running list, or no running list, gives false, so callers need not
// check it first.
bool checkActivityMultiTaskReward(int taskId) {
    const auto run = getActivityMultiTaskInfo(getActivityMultiTaskOpen());
    const auto task = run ? atPosition(run->task, taskId) : nullptr;
    return task && isClaimable(ACTIVITY_MULTI_TASK, *task, taskId);
}

bool checkActivityZhouYuRedPoint() {
    // The open test has to stay in front, because the task list is dereferenced right after it.
    return getActivityMessyTaskOpen(HERO_PROMOTION_ID) &&
           anyRow(getActivityMessyTaskInfo(HERO_PROMOTION_ID)->task, [](const CountedTask& task, int taskId) {
               return isClaimable(ACTIVITY_HERO_PROMOTION, task, taskId);
           });
}

// Lights when the fund is within the player's means, with both the VIP level and the currency
// sufficient. A missing record, or one whose target number is not 0, keeps it off.
bool checkActivityFoundationRedPoint() {
    const auto record = qxdata::Base().findActivityInfo(GROWTH_FUND_ACTIVITY_ID);
    if (!record || record->m_iTargetNum != 0) return false;
    const GrowthFund::Info& fund = activity_desc_xml_data<GrowthFund>(GROWTH_FUND_ACTIVITY_ID).info;
    return qxdata::Base().getVipLevel() >= fund.vip_level && qxdata::Currency().getYuanBao() >= fund.price_amount;
}

bool checkSerialPayRedPoint() { return contains(qxdata::Base().getSerialPayStatus(), ClaimState::Waiting); }

// The used count is not kept by activity, so listed turntables are measured against the same
// number. With 3 free draws a day and 2 used the badge shows; with 3 used it does not.
bool checkLuckTurntableFreeCount() {
    return std::ranges::any_of(listedActivities(), [](int id) {
        return activity_xml_common_data(id).type == ACTIVITY_LUCK_TURNTABLE &&
               getLuckDrawConsume(id).daily_free_count > qxdata::Base().getLuckTurntableFreeCount();
    });
}

bool canBeBoughtBack(int kind) {
    switch (kind) {
        case buy_back_type_lunch: return true;
        case buy_back_type_paoma: return isFunctionOpen(FUNCTION_HORSE_RACE);
        case buy_back_type_xianjiu: return isFunctionOpen(FUNCTION_WINE_OFFERING);
        case buy_back_type_territory: return isFunctionOpen(FUNCTION_TERRITORY);
        case buy_back_type_dandao: return isFunctionOpen(FUNCTION_LEAD_TRIAL);
        default: return false;
    }
}

// From level 30 on, one offer is enough, provided that it has purchases left and its feature is
// open.
bool checkBuyBackOpen() {
    return qxdata::Base().getLevel() >= BUY_BACK_LEVEL &&
           std::ranges::any_of(qxdata::Base().getBuyBackInfo(), [](const BuyBackInfo& offer) {
               return offer.m_iLeftBuyCount > 0 && canBeBoughtBack(offer.m_iBackType);
           });
}

// A visit in this login puts the badge out even though offers remain.
bool checkBuyBackNeedRed() { return checkBuyBackOpen() && isUnvisited("buyback"); }

// Both ends belong to the period: the exact start and end moments count as open.
bool checkSinglePayOpen() {
    const ActivityWindow& dates = getActivitySinglePayInfo().desc;
    const Timestamp now = getServerTime();
    return timeStampFromStdTime(dates.start_date) <= now && now <= timeStampFromStdTime(dates.end_date);
}

// Asks each recharge row itself through `canTake`, and does not look at the event's dates.
bool checkActivitySinglePayRedPoint() {
    return std::ranges::any_of(qxdata::Base().getServerData(), &SingleRechargeTaskRow::canTake);
}

// An id of 0 means that no activity of this type was found. The two conditional kinds keep their
// level in different places, `desc` and `info`; other kinds are offered as soon as they have an
// id.
bool isInsuranceOffered(int type) {
    const int id = getActivityIDByType(type);
    if (id == 0) return false;
    const ActivityInfo& insurance = *get_activity_info(id);
    const int level = qxdata::Base().getLevel();
    switch (type) {
        case insurance_type_surroundings: return level >= insurance.desc.level;
        case insurance_type_pet:
            return level >= insurance.info.open_level && g_open_sever_day() >= insurance.info.open_day;
        default: return true;
    }
}

bool getInsuranceNeedRed(int type) {
    const int id = getActivityIDByType(type);
    // This test comes before the tiers are read because it rules out an id of 0.
    if (!isInsuranceOffered(type) || !qxdata::Base().findActivityInfo(id)) return false;
    // No stored time and a time of 0 both mean not bought. An unbought insurance lights until its
    // page is visited, and after that falls through to the tier test like a bought one.
    const bool isBought = qxdata::Base().getInsuranceTimeByType(type).value_or(0) != 0;
    if (!isBought && isUnvisited("insurance" + std::to_string(type))) return true;
    return std::ranges::any_of(get_activity_info(id)->tiers(), [&](const ActivityTier& tier) {
        return getActivityReach(id, tier.order) && !getActivityGet(id, tier.order);
    });
}

// The power must exceed the stage's: at exactly 50000 a stage of 50000 does not light. Stages are
// numbered from 1 in the bitmap of taken bonuses.
bool getFightPowerHasRed() {
    const double power = getMyTotalFightPower(TeamKind::Pve);
    return anyRow(
        get_fight_power_rank_active_data().stage_bonus, [&](const FightPowerEvent::StageBonus& stage, int number) {
            return !isBitSet(qxdata::Base().getFightPowerRankStageBitmap(), number) && power > stage.fight_power;
        });
}

// An unknown activity, or one without tiers, gives false. Without the test for `tiers > 0`, an
// empty list would pass as fully taken.
bool activityIsNoValue(int activityId) {
    const auto activity = get_activity_info(activityId);
    if (!activity) return false;
    // The fortune cat's payments are a different alternative of the variant, so their number is
    // counted there instead of through `tiers()`.
    const auto* payments = std::get_if<FortuneCatPayments>(&activity->data);
    const std::ptrdiff_t tiers = payments ? std::ssize(*payments) : std::ssize(activity->tiers());
    return tiers > 0 && !anyUpTo(tiers, [&](int tier) { return !getActivityGet(activityId, tier); });
}

// A name other than "ZhouYu" gives false.
bool activityIsNoValue(std::string_view name) {
    return name == "ZhouYu" && areAllTaken(ACTIVITY_HERO_PROMOTION, *getActivityMessyTaskInfo(HERO_PROMOTION_ID));
}
