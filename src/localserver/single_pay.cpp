/*
 * Keeps a daily sheet with one row for each top-up tier, built from the table when first needed. A
 * top-up during the event lights one row, and a claim puts it out again, uses up one of its times
 * and grants the tier's rewards. The day change empties the sheet.
 */
#include "base/found.h"
#include "base/server_time.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/activity_panels.h"
#include "tables/activity/pay_events.h"
#include "tables/pay.h"

// The day's single top-ups: a top-up lights the row of the highest amount that it reaches, some times a day. The
// client hears of the rows from the first top-up on.
namespace localserver {
namespace {

struct SinglePayDay {
    static constexpr const char* savedAs = "single_pay";

    std::vector<SingleRechargeTaskRow> rows;
    FIELDS(rows)
};

const SinglePayActivity& table() { return getActivitySinglePayInfo(); }

std::vector<SingleRechargeTaskRow>& rowsOf(Session& s) {
    std::vector<SingleRechargeTaskRow>& rows = s.data<SinglePayDay>().rows;
    // Empty means not built yet today. Numbers start at 1 and follow the table's order, which is
    // how a row finds its tier again.
    if (rows.empty()) {
        for (int number = 1; const SinglePayTier& tier : table().data) rows.push_back({number++, tier.task_num, false});
    }
    return rows;
}

bool isOpen(Session& s) {
    const ActivityWindow& dates = table().desc;
    // Both the start and the end moment belong to the event.
    return timeStampFromStdTime(dates.start_date) <= s.now() && s.now() <= timeStampFromStdTime(dates.end_date);
}

void countTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    if (!product || !isOpen(s)) return;
    SingleRechargeTaskRow* best = nullptr;
    for (SingleRechargeTaskRow& row : rowsOf(s)) {
        const auto tier = atPosition(table().data, row.number);
        // The last match wins, so the tiers must stand in rising order. With tiers of 10, 50 and
        // 100, a top-up of 60 lights the 50 row, or the 10 row if the other is already lit or used
        // up.
        if (tier && tier->rmb <= product->price && row.timesLeft > 0 && !row.canTake) best = &row;
    }
    if (!best) return;
    best->canTake = true;
    // The sheet is not empty here, so rowsOf does not rebuild it and the row just lit is in the
    // push.
    s.push<DaySingleRechargeInfoNotice>({rowsOf(s)});
}

DaySingleRechargeGetRewardReq::Reply claim(Session& s, const DaySingleRechargeGetRewardReq& request) {
    const auto row = atPosition(rowsOf(s), request.rowId);
    require(row && row->canTake, CONDITION_NOT_MET);
    // The row can be lit again by another top-up while times are left.
    row->canTake = false;
    --row->timesLeft;
    const ItemTriples& rewards = table().data.at(request.rowId - 1).rewards;
    s.grant(rewards);
    s.push<DaySingleRechargeTaskElemNotice>(*row);
    return {rewards};
}

}  // namespace

void addSinglePayAnswers(Server& server) {
    server.after<YueNanDeposit>(countTopUp);
    server.on<DaySingleRechargeGetRewardReq>(claim);
    // A lit row that was not claimed goes too, and the next sheet starts with the full number of
    // times.
    server.onDayChange([](Session& s) { s.data<SinglePayDay>().rows.clear(); });
}

}  // namespace localserver
