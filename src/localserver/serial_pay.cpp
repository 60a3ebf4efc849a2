/*
 * Decides which box of a pay series can be taken, from one saved ledger, today's payments and the
 * role day. stateOf works out the states, check reports them, and claim goes through check before
 * it writes the ledger and grants the items. The ledger remembers one series, so the first claim
 * in another replaces the old record.
 */
#include "protocol/serial_pay.h"
#include "localserver/login.h"
#include "localserver/pay.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "protocol/user_info.h"
#include "tables/activity/pay_events.h"

// Serial pay: a box of the running series a day on which the player paid enough, and the grand box after them all.
namespace localserver {
namespace {

constexpr int PER_SERIES = 1000;

struct SerialPayLedger {
    static constexpr const char* savedAs = "serial_pay";
    int awarded = 0;       // series * 1000 + the last box claimed
    int lastClaimDay = 0;  // the role day of the last daily box
    FIELDS(awarded, lastClaimDay)
};

// With awarded at 2003, series 2 gives 3 and any other series gives 0, as if nothing had been
// claimed there.
int claimedIn(const SerialPayLedger& ledger, int series) {
    return ledger.awarded / PER_SERIES == series ? ledger.awarded % PER_SERIES : 0;
}

struct SeriesState {
    std::vector<ClaimState> boxes;
    bool claimedToday = false;
};

// The series must exist, since period is used here untested; check makes sure of it first.
SeriesState stateOf(Session& s, int series) {
    const auto period = serialPayPeriod(series);
    const SerialPayLedger& ledger = s.read<SerialPayLedger>();
    const int claimed = claimedIn(ledger, series);
    SeriesState state{.claimedToday = ledger.lastClaimDay == calendarOf(s).roleDay()};
    const bool paid = s.data<PayLedger>().paidToday >= period->info.pay_money;
    for (int box = 1; box <= std::ssize(period->reward); ++box) {
        const bool grand = period->info.show_type != 0 && box == period->info.pay_day;
        // Boxes go strictly in order: with 2 claimed, only box 3 can wait. A grand box skips the
        // tests of payment and day, so it can follow the box before it on the same day.
        const bool due = box == claimed + 1 && (grand || (paid && !state.claimedToday));
        state.boxes.push_back(box <= claimed ? ClaimState::Taken : due ? ClaimState::Waiting : ClaimState::NotMet);
    }
    return state;
}

CheckSerialPayAward::Reply check(Session& s, const CheckSerialPayAward& request) {
    require(bool(serialPayPeriod(request.period)), PARAMETER_ERROR);
    const SeriesState state = stateOf(s, request.period);
    require(request.box >= 1 && request.box <= std::ssize(state.boxes), PARAMETER_ERROR);
    return {request.period, request.box, state.boxes[request.box - 1], state.claimedToday, state.boxes};
}

GetSerialPayAward::Reply claim(Session& s, const GetSerialPayAward& request) {
    const CheckSerialPayAward::Reply checked = check(s, {request.period, request.box});
    // check answers for any known series, but only the running one pays out.
    require(checked.state == ClaimState::Waiting && request.period == runningSerialPayIndex(calendarOf(s)),
            CONDITION_NOT_MET);
    const auto period = serialPayPeriod(request.period);
    SerialPayLedger& ledger = s.data<SerialPayLedger>();
    ledger.awarded = request.period * PER_SERIES + request.box;
    // A grand box does not use up the day's claim, which matches how stateOf treats it.
    if (period->info.show_type == 0 || request.box != period->info.pay_day)
        ledger.lastClaimDay = calendarOf(s).roleDay();
    const ItemTriples& items = period->reward.at(request.box - 1).items;
    s.grant(items);
    return {0, request.box, items, ledger.awarded};
}

}  // namespace

void addSerialPayAnswers(Server& server) {
    server.on<CheckSerialPayAward>(check);
    server.on<GetSerialPayAward>(claim);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        login.serialPayAwarded = s.data<SerialPayLedger>().awarded;
    });
}

}  // namespace localserver
