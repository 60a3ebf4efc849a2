/*
 * Answers the wheel's turns and sets up the sample accounts for it. A turn is paid from the day's
 * free count or in keys, its prizes are drawn and granted, and its score is added to the wheel's
 * activity row, where markBoxes marks the boxes that the score has reached. The free count lives
 * in the daily data and starts again each day, while the score and boxes stay in the activity
 * book.
 */
#include "protocol/turntable.h"
#include "base/bitmap.h"
#include "localserver/activity_records.h"
#include "localserver/login.h"
#include "localserver/server.h"
#include "tables/activity/catalogue.h"

// The lucky wheel: free turns each day, then turns for keys; every turn scores, and the score opens six boxes.
namespace localserver {
namespace {

constexpr int TEN_TURNS = 10, KEYS_FOR_TEN = 9;

// Compares the total score with every box, so one request can open several; it must run after each
// change of progress.
void markBoxes(ActivityRow& row, int activityId) {
    for (const ActivityTier& box : getLuckDrawAchieves(activityId)) {
        if (row.progress >= box.count) setTier(row.complete, box.order);
    }
}

TurnTableLottery::Reply turn(Session& s, const TurnTableLottery& request) {
    const auto activity = get_activity_info(request.activityId);
    require(activity && activity->desc.type == ACTIVITY_LUCK_TURNTABLE, PARAMETER_ERROR);
    require(request.count == 1 || request.count == TEN_TURNS, PARAMETER_ERROR);
    const ActivityCommodity& wheel = activity->commodity;
    const auto prizes = getLuckDrawItems(request.activityId);
    require(prizes && !prizes->empty(), PARAMETER_ERROR);

    // The price starts at 0 of the wheel's key item, and a free turn reports it like that.
    TurnTableLottery::Reply reply{request.activityId, request.count, {}, {wheel.buy_item_type, wheel.buy_item, 0}};
    DailyDataBlock& daily = s.data<DailyData>().block;
    // Only a single turn can be free. Ten at once cost nine keys even when free turns are left,
    // and don't use those up.
    if (request.count == 1 && daily.m_iLuckTurntableFreeCount < wheel.daily_free_count) {
        ++daily.m_iLuckTurntableFreeCount;
        pushDailyData(s);
    } else {
        reply.paid.amount = request.count == 1 ? 1 : KEYS_FOR_TEN;
        s.pay(reply.paid);
    }
    // At most the first eight rows are on the wheel; a shorter list narrows the draw, and the
    // check above keeps it from being empty.
    const int wheelSize = std::min<int>(8, static_cast<int>(prizes->size()));
    for (int number = 0; number < request.count; ++number) {
        reply.won.push_back((*prizes)[s.random().between(0, wheelSize - 1)].item());
    }
    s.grant(reply.won);
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    // Free and paid turns score alike: with a count_score of 10, ten turns add 100.
    row.progress += static_cast<std::int64_t>(request.count) * wheel.count_score;
    markBoxes(row, request.activityId);
    return reply;
}

// The first wheel in the catalogue's order, or 0 when it has none, in which case both veteran
// hooks do nothing.
int wheelId() {
    for (const auto& [id, activity] : activity_normal_config_xml_data()) {
        if (activity.desc.type == ACTIVITY_LUCK_TURNTABLE) return id;
    }
    return 0;
}

// The veteran has turned twelve times and taken the first box; the stocked one's second waits.
void turnForVeteran(Session& s) {
    const int id = wheelId();
    if (id == 0) return;
    ActivityRow& row = s.data<ActivityBook>().row(id);
    row.progress = 120;
    markBoxes(row, id);
    // Marks the box as taken without granting its rewards.
    setTier(row.taken, 1);
}

// The sample veteran has taken today's free turns, and the second box too.
void takeVeteransTurns(Session& s) {
    const int id = wheelId();
    if (id == 0) return;
    s.data<DailyData>().block.m_iLuckTurntableFreeCount = get_activity_info(id)->commodity.daily_free_count;
    // Works on the tiers that turnForVeteran marked as reached, so it relies on that hook having
    // run.
    takeReachedTiers(s.data<ActivityBook>().row(id));
}

}  // namespace

void addTurntableAnswers(Server& server) {
    server.on<TurnTableLottery>(turn);
    server.onVeteran(turnForVeteran);
    server.onPlainVeteran(takeVeteransTurns);
    server.onDayChange([](Session& s) { s.data<DailyData>().block.m_iLuckTurntableFreeCount = 0; });
}

}  // namespace localserver
