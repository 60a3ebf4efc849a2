/*
 * Runs the event that follows a server merge: welfare and rebate rewards, exchanges, daily battles
 * and the counting of top-ups. The session's MergeBook says how often the server was merged, and
 * that count picks the series of pages in force. Each task has a record of its progress and
 * whether it was taken; requests look up their row, check it against the record, then change the
 * record and push it. A battle takes two requests, one that rolls and stores the drops and one
 * that pays them out.
 */
#include "localserver/merge.h"

#include "base/lists.h"
#include "localserver/fights.h"
#include "localserver/login.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/festival_events.h"
#include "protocol/user_info.h"
#include "tables/activity/server_age.h"
#include "tables/items.h"
#include "tables/pay.h"
#include "tables/stages.h"

namespace localserver {
namespace {

// The record under this id holds the sum of the top-ups. Every rebate tier is measured against it,
// not against the progress in the tier's own record.
constexpr int REBATE_TOTAL_TASK = 2001;
constexpr int SAMPLE_DAYS_SINCE_MERGE = 2;  // the occurrence runs from the second day to the eighth
constexpr std::int64_t SAMPLE_TOP_UP = 1200;
constexpr ItemTriple SAMPLE_TOKENS{32, 8082, 185};  // the exchange page's currency, two days' gains

struct MergeBook {
    static constexpr const char* savedAs = "merge";
    std::int64_t mergeTime = 0;
    int mergeCount = 0;
    std::vector<MergeTaskState> tasks;
    int fightLevel = 0;  // the battle that was started and not yet reported
    ItemTriples drops;
    FIELDS(mergeTime, mergeCount, tasks, fightLevel, drops)
};

// Empty for a server never merged. Otherwise the n-th merge gets the n-th series, and merges
// beyond the table repeat the last: with three series, a fifth merge gets the third.
Record<MergeSeries> runningSeries(Session& s) {
    const MergeBook& book = s.read<MergeBook>();
    if (book.mergeCount == 0) return nullptr;
    return atPosition(mergeSeries(), std::min<int>(book.mergeCount, std::ssize(mergeSeries())));
}

// Having no event is refused here, but a missing page or task only gives an empty result. That
// lets a caller try one id on two pages and refuse it when neither has it.
Found<const MergeRow> rowOf(Session& s, int taskId, MergePageType type) {
    const auto series = runningSeries(s);
    require(static_cast<bool>(series), ACTIVITY_NOT_OPEN);
    const auto page = atPosition(series->pages, static_cast<int>(type));
    return page ? lookup(page->rows, taskId) : nullptr;
}

// Finds the task's record or appends a new one. Appending can move the vector, so a reference from
// an earlier call must not be used after a call for another task.
MergeTaskState& recordOf(Session& s, int taskId) {
    std::vector<MergeTaskState>& tasks = s.data<MergeBook>().tasks;
    const auto found = std::ranges::find(tasks, taskId, &MergeTaskState::taskId);
    return found != tasks.end() ? *found : tasks.emplace_back(MergeTaskState{taskId});
}

// The claim's reply puts the changed record back, so the change comes first.
void tellChange(Session& s, const MergeTaskState& task) { s.push<NotifyMergeActivityChange>({task}); }

// Sends nothing while no merge series runs.
void pushRecords(Session& s) {
    if (runningSeries(s)) s.push<NotifyMergeActivityInfo>({s.data<MergeBook>().tasks});
}

// The veteran's server was merged two days ago; the veteran has topped up during the event, and may claim the
// welfare pack and the first rebate tiers.
void startVeteran(Session& s) {
    MergeBook& book = s.data<MergeBook>();
    book.mergeTime = s.now() - SAMPLE_DAYS_SINCE_MERGE * SECONDS_PER_DAY;
    // This must be set before the loop below, since runningSeries gives nothing while the count is
    // 0 and its result is used there unchecked.
    book.mergeCount = 1;
    for (const MergePage& page : runningSeries(s)->pages) {
        for (const auto& [taskId, row] : page.rows) recordOf(s, taskId);
    }
    recordOf(s, REBATE_TOTAL_TASK).progress = SAMPLE_TOP_UP;
    s.grant(SAMPLE_TOKENS);
    if (const auto welfare = atPosition(runningSeries(s)->pages, static_cast<int>(MergePageType::Welfare))) {
        // This progress is for the records that are sent; claimTask goes by the role's level at
        // the time of the claim.
        for (const auto& [taskId, row] : welfare->rows) recordOf(s, taskId).progress = s.role().level;
    }
}

// The sample veteran has taken the welfare pack and each rebate tier that his top-ups reached, and fought today's
// battles.
void finishVeteransDay(Session& s) {
    const auto series = runningSeries(s);
    if (!series) return;
    // Copied as a number, because the recordOf calls below may append and move the records.
    const std::int64_t topUp = recordOf(s, REBATE_TOTAL_TASK).progress;
    for (const MergePageType type : {MergePageType::Welfare, MergePageType::Pay}) {
        const auto page = atPosition(series->pages, static_cast<int>(type));
        if (!page) continue;
        for (const auto& [taskId, row] : page->rows) {
            const std::int64_t reached = type == MergePageType::Welfare ? s.role().level : topUp;
            // The target itself counts as reached: with a total of 1200, a tier at 1200 is taken
            // and one at 1201 is not.
            if (reached >= row.target_amount) recordOf(s, taskId).taken = 1;
        }
    }
    // With the count at the limit, startFight refuses further battles today.
    s.data<DailyData>().block.m_iMergeFightCount = series->info.daily_level_count;
}

MergeActivityTaskAward::Reply claimTask(Session& s, const MergeActivityTaskAward& request) {
    const auto welfare = rowOf(s, request.taskId, MergePageType::Welfare);
    const auto rebate = rowOf(s, request.taskId, MergePageType::Pay);
    require(welfare || rebate, PARAMETER_ERROR);
    const MergeRow& row = welfare ? *welfare : *rebate;
    // Read before the task's own record is fetched, since recordOf may append here and would then
    // move a record already held.
    const std::int64_t reached = welfare ? s.role().level : recordOf(s, REBATE_TOTAL_TASK).progress;
    MergeTaskState& record = recordOf(s, request.taskId);
    require(record.taken == 0, REWARD_ALREADY_TAKEN);
    require(reached >= row.target_amount, CONDITION_NOT_MET);
    record.taken = 1;
    s.grant(row.rewards);
    tellChange(s, record);
    return {{}, row.rewards};
}

MergeActivityExchange::Reply exchange(Session& s, const MergeActivityExchange& request) {
    const auto swap = rowOf(s, request.taskId, MergePageType::Swap);
    const auto gift = rowOf(s, request.taskId, MergePageType::Gift);
    require(swap || (gift && gift->gift_type == MergeGiftType::Exchanged), PARAMETER_ERROR);
    const MergeRow& row = swap ? *swap : *gift;
    MergeTaskState& record = recordOf(s, request.taskId);
    // A limit that is absent or 0 means no limit. With a limit of 3, exchanges pass at a progress
    // of 0, 1 and 2 and are refused at 3.
    const int limit = row.exchange_count.value_or(0);
    require(limit == 0 || record.progress < limit, REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT);
    s.pay(row.cost);
    s.grant(row.rewards);
    ++record.progress;
    tellChange(s, record);
    return {{}, {row.cost}, row.rewards};
}

// A boss whose stage has no drops of its own gives what its card previews.
ItemTriples previewedPrizes(const MergeRow& row) {
    // Stays empty when the row's bag is not in the table.
    ItemTriples prizes;
    if (const auto bag = tables::_cardbag(row.show_bag)) {
        for (const BagRow& entry : *bag) prizes.push_back(entry.item());
    }
    return prizes;
}

// Starting a battle stores its level and drops but does not count it; the day's count rises in
// settle. A second start before the result replaces both the level and the drops.
FightMergeActivity::Reply startFight(Session& s, const FightMergeActivity& request) {
    const auto series = runningSeries(s);
    require(static_cast<bool>(series), ACTIVITY_NOT_OPEN);
    const auto page = atPosition(series->pages, static_cast<int>(MergePageType::Fight));
    require(static_cast<bool>(page), PARAMETER_ERROR);
    // The request names a level, while the rows are keyed by task, so the page is searched by
    // value.
    const auto row =
        std::ranges::find(page->rows, request.levelId, [](const auto& entry) { return entry.second.level_id; });
    require(row != page->rows.end(), PARAMETER_ERROR);
    require(s.role().vipLevel >= row->second.need_vip, NOT_ENOUGH_VIP_LEVEL);
    require(s.data<DailyData>().block.m_iMergeFightCount < series->info.daily_level_count,
            REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT);
    const auto stage = get_guildboss_level_data(request.levelId);
    require(static_cast<bool>(stage), PARAMETER_ERROR);
    MergeBook& book = s.data<MergeBook>();
    book.fightLevel = request.levelId;
    book.drops = rollDrops(s, *stage);
    if (book.drops.empty()) book.drops = previewedPrizes(row->second);
    return {request.levelId, book.drops};
}

MergeFightResult::Reply settle(Session& s, const MergeFightResult& result) {
    MergeBook& book = s.data<MergeBook>();
    // The stored level is cleared as it is compared, so one start pays for one result. The test
    // against 0 refuses a result for level 0, which would otherwise match when no battle is open.
    require(std::exchange(book.fightLevel, 0) == result.levelId && result.levelId != 0, FIGHT_LEVEL_MISMATCH);
    // Used unchecked because startFight stores a level only after finding its stage in this table.
    const std::int64_t gold = get_guildboss_level_data(result.levelId)->monster_gold;
    s.grant(book.drops);
    s.grant(ItemTriple{ITEM_GOLD, 0, gold});
    ++s.data<DailyData>().block.m_iMergeFightCount;
    pushDailyData(s);
    // The drops move into the reply and leave the book empty, so this has to follow the grant that
    // reads them.
    return {{}, gold, std::exchange(book.drops, {}), {}};
}

void countTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    // A deposit of an unknown product, or one made while no event runs, leaves the total alone.
    if (!product || !runningSeries(s)) return;
    MergeTaskState& total = recordOf(s, REBATE_TOTAL_TASK);
    total.progress += product->price;
    tellChange(s, total);
}

}  // namespace

MergeStanding mergeStandingOf(Session& s) {
    const MergeBook& book = s.read<MergeBook>();
    return {book.mergeTime, book.mergeCount};
}

void addMergeAnswers(Server& server) {
    server.onVeteran(startVeteran);
    server.onPlainVeteran(finishVeteransDay);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        login.mergeTime = s.data<MergeBook>().mergeTime;
        // Put off with a delay of 0, so that the records are not pushed from inside the handler
        // that is still filling in the login reply.
        s.later(0, pushRecords);
    });
    server.on<MergeActivityTaskAward>(claimTask);
    server.on<MergeActivityExchange>(exchange);
    server.on<FightMergeActivity>(startFight);
    server.on<MergeFightResult>(settle);
    server.after<YueNanDeposit>(countTopUp);
}

}  // namespace localserver
