/*
 * Keeps one account per session with the rows dealt for the current game day, and answers claims,
 * purchases and deposits from it. catchUp comes first in each handler: it deals new rows when the
 * day has changed, then works out progress and state from the clock and the diamonds topped up.
 * Claims and purchases then change a single row and push it, while a deposit pushes the rows it
 * moved.
 */
#include <algorithm>

#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/theme_recharge.h"
#include "protocol/user_info.h"
#include "tables/activity/themes.h"
#include "tables/pay.h"

// The themed recharge festival: the table's days in turn, one a game day. The login gifts wait at once, the online
// ones after their minutes and the top-up one after any top-up; the tiers count the diamonds topped up today; a
// limited pack sells twice a day.
namespace localserver {
namespace {

constexpr int ACTIVITY_ID = 1;
constexpr int LIMITED_BUYS = 2;
constexpr int DIAMOND_ID = 1004;

// The -1 in dealtOn matches no dealt day, so a new account gets its rows at the first catchUp.
struct ThemeRechargeAccount {
    static constexpr const char* savedAs = "theme_recharge";
    std::int64_t dealtOn = -1;  // the game day of the rows
    Timestamp onlineSince = 0;
    std::int64_t toppedUp = 0;  // diamonds, today
    ThemeChargeTasks rows;
    FIELDS(dealtOn, onlineSince, toppedUp, rows)
};

ThemeRechargeAccount& accountOf(Session& s) { return s.data<ThemeRechargeAccount>(); }

// The days repeat in a cycle: with 7 days in the table, game day 9 uses index 2. An empty table
// gives null, and then no rows are dealt.
const ThemeChargeDay* dayOf(Session& s) {
    const auto& days = getTheme_activity_localData().days;
    return days.empty() ? nullptr : &days[static_cast<std::size_t>(s.today()) % days.size()];
}

// Taken is final for the day; the other states follow progress, so 3 of 5 is NotMet and 5 of 5 is
// Waiting.
ClaimState stateFor(std::int64_t progress, std::int64_t target, ClaimState was) {
    if (was == ClaimState::Taken) return was;
    return progress >= target ? ClaimState::Waiting : ClaimState::NotMet;
}

void deal(Session& s) {
    ThemeRechargeAccount& account = accountOf(s);
    // Replacing the whole account also sets the day's top-up total back to 0 and drops yesterday's
    // rows, claimed or not.
    account = {.dealtOn = s.today(), .onlineSince = s.now()};
    const ThemeChargeDay* day = dayOf(s);
    if (!day) return;
    for (const auto& [id, row] : day->login) {
        // Online targets are kept in seconds, to compare with clock differences: 10 minutes become
        // 600.
        const std::int64_t target = row.countsOnlineMinutes() ? row.target_amount * 60 : row.target_amount;
        account.rows.login.push_back({.taskId = id, .target = target});
    }
    // The map hands out its rows by ascending id, and the first one dealt has a special part: it
    // counts purchases of one deposit, while the later ones are diamond tiers.
    for (const auto& [id, row] : day->recharge) {
        account.rows.recharge.push_back(
            {.taskId = id, .target = row.deposit_id != 0 ? row.day_buy_num : row.target_amount});
    }
    for (const auto& [id, row] : day->buy) account.rows.purchases.push_back({.taskId = id, .target = LIMITED_BUYS});
}

// The login rows count the time since the day's first login; the tiers the diamonds.
void catchUp(Session& s) {
    // Dealing must come before the progress is worked out, or yesterday's rows and total would be
    // used.
    if (accountOf(s).dealtOn != s.today()) deal(s);
    ThemeRechargeAccount& account = accountOf(s);
    const ThemeChargeDay* day = dayOf(s);
    if (!day) return;
    for (ReuseActivityRow& row : account.rows.login) {
        const auto table = day->login.find(row.taskId);
        const bool online = table != day->login.end() && table->second.countsOnlineMinutes();
        const bool topUp = table != day->login.end() && table->second.countsTopUp();
        // Progress stops at the target: for a target of 600, 250 seconds online give 250 and 900
        // give 600. A row that counts neither time nor top-ups is full at once.
        row.progress = online  ? std::min(row.target, s.now() - account.onlineSince)
                       : topUp ? std::min(row.target, account.toppedUp)
                               : row.target;
        row.state = stateFor(row.progress, row.target, row.state);
    }
    // Starts after the first row, whose progress countDeposit moves. With 300 diamonds topped up,
    // a tier of 100 shows 100 and waits, while one of 500 shows 300 and is not met.
    for (std::size_t k = 1; k < account.rows.recharge.size(); ++k) {
        ReuseActivityRow& tier = account.rows.recharge[k];
        tier.progress = std::min(tier.target, account.toppedUp);
        tier.state = stateFor(tier.progress, tier.target, tier.state);
    }
}

void tellRows(Session& s) {
    catchUp(s);
    s.push<ThemeActivityChargeNotify>({ACTIVITY_ID, accountOf(s).rows});
}

// The pointer leads into the account's own vector, so changes through it are kept, but it must not
// be used after the rows are dealt again.
ReuseActivityRow* rowOf(std::vector<ReuseActivityRow>& rows, int id) {
    const auto found = std::ranges::find(rows, id, &ReuseActivityRow::taskId);
    return found == rows.end() ? nullptr : &*found;
}

const ThemeChargeRow& tableRow(const std::map<int, ThemeChargeRow>& rows, int id) {
    const auto found = rows.find(id);
    require(found != rows.end(), PARAMETER_ERROR);
    return found->second;
}

ThemeActivityChargeGetReward::Reply claim(Session& s, const ThemeActivityChargeGetReward& request) {
    require(request.activityId == ACTIVITY_ID, ACTIVITY_NOT_OPEN);
    catchUp(s);
    ThemeChargeTasks& rows = accountOf(s).rows;
    ReuseActivityRow* row = rowOf(rows.login, request.rowId);
    const bool isLogin = row != nullptr;
    // Login rows are searched first. The id of the first recharge row is left out on purpose of
    // the tier search, so claiming it ends in PARAMETER_ERROR.
    if (!row && !rows.recharge.empty() && rows.recharge.front().taskId != request.rowId) {
        row = rowOf(rows.recharge, request.rowId);
    }
    require(row != nullptr, PARAMETER_ERROR);
    require(row->state != ClaimState::Taken, REWARD_ALREADY_TAKEN);
    require(row->state == ClaimState::Waiting, CONDITION_NOT_MET);
    const ThemeChargeRow& table = tableRow(isLogin ? dayOf(s)->login : dayOf(s)->recharge, request.rowId);
    // Once marked, a second claim of the row meets REWARD_ALREADY_TAKEN, as catchUp keeps this
    // state until the next deal.
    row->state = ClaimState::Taken;
    const ItemTriples rewards =
        table.leadingRewards(isLogin ? ThemeChargeRow::LOGIN_GROUPS : ThemeChargeRow::TIER_GROUPS);
    s.grant(rewards);
    s.push<ThemeActivityChargeChangeNotify>({*row});
    return {rewards};
}

ThemeActivityChargeGetReward::Reply buy(Session& s, const ThemeActivityChargeBuy& request) {
    require(request.activityId == ACTIVITY_ID, ACTIVITY_NOT_OPEN);
    catchUp(s);
    ReuseActivityRow* row = rowOf(accountOf(s).rows.purchases, request.rowId);
    require(row != nullptr, PARAMETER_ERROR);
    // Progress here is the number bought today: 0 and 1 let the purchase through, 2 is sold out.
    require(row->progress < row->target, SOLD_OUT);
    const ThemeChargeRow& table = tableRow(dayOf(s)->buy, request.rowId);
    s.pay({ITEM_DIAMOND, DIAMOND_ID, table.new_price});
    ++row->progress;
    s.grant(table.limitedRewards());
    s.push<ThemeActivityChargeChangeNotify>({*row});
    return {table.limitedRewards()};
}

// Runs before the deposit's own push, so that the screen which that push redraws shows the tiers reached.
void countDeposit(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    if (!product) return;
    // A deposit may be the first event of a new day. Dealing after the addition would wipe the new
    // diamonds from the total.
    catchUp(s);
    ThemeRechargeAccount& account = accountOf(s);
    account.toppedUp += product->normal_amount;
    // The copy is taken between the two calls of catchUp, so it holds today's rows as they stood
    // before this deposit counted.
    const ThemeChargeTasks before = account.rows;
    catchUp(s);
    if (!account.rows.recharge.empty()) {
        const ThemeChargeRow* gift = nullptr;
        if (const ThemeChargeDay* day = dayOf(s)) gift = &tableRow(day->recharge, account.rows.recharge.front().taskId);
        // The first row moves by one per purchase of its own deposit, whatever the diamonds; other
        // products leave it alone.
        if (gift && gift->deposit_id == request.depositIndex) ++account.rows.recharge.front().progress;
    }
    // Rows are compared by position, which relies on both lists having the same length and order.
    // Purchases are left out, since a deposit does not change them.
    const auto pushChanged = [&s](const std::vector<ReuseActivityRow>& rows, const std::vector<ReuseActivityRow>& was) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].progress != was[k].progress || rows[k].state != was[k].state) {
                s.push<ThemeActivityChargeChangeNotify>({rows[k]});
            }
        }
    };
    pushChanged(account.rows.login, before.login);
    pushChanged(account.rows.recharge, before.recharge);
}

}  // namespace

// The rows reach the client by push, both after its user info and when it asks for them.
void addThemeRechargeAnswers(Server& server) {
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { tellRows(s); });
    server.on<ThemeActivityChargeGetInfo>([](Session& s) { tellRows(s); });
    server.on<ThemeActivityChargeGetReward>(claim);
    server.on<ThemeActivityChargeBuy>(buy);
    server.after<YueNanDeposit>(countDeposit);
}

}  // namespace localserver
