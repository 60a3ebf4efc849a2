/*
 * Counts what a role reaches during its first days and hands out the matching rewards. Top-ups are
 * added to a saved sum as they arrive, while the other goals are worked out from records kept
 * elsewhere. settle writes the outcome into the bitmaps of the activity book. It runs both before
 * the records are told and before a claim is judged, so the two answers rest on the same marks.
 */
#include "localserver/seven_days.h"

#include "base/bitmap.h"
#include "base/found.h"
#include "localserver/activity_records.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/pvp_ladder.h"
#include "localserver/role_calendar.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/tower.h"
#include "protocol/account.h"
#include "tables/activity/server_age.h"
#include "tables/pay.h"
#include "tables/stages.h"

// The goals, login gifts and offers of a role's first days. Their lists keep their records in the activity book.
namespace localserver {
namespace {

// Grows only through countTopUp, which adds nothing once isRunning is false. Goals and progress of
// type GOAL_TOTAL_PAY read it.
struct SevenDayTopUps {
    static constexpr const char* savedAs = "seven_day_top_ups";
    std::int64_t paid = 0;  // during the event
    FIELDS(paid)
};

const GoalLists& sevenDayLists() { return open_server_activity().activity_config.lists; }

int roleDay(Session& s) { return calendarOf(s).roleDay(); }

// The last day is included: with a day count of 7, role day 7 still runs and role day 8 does not.
bool isRunning(Session& s) { return roleDay(s) <= open_server_activity_day_count(); }

template <class Counted>
std::int64_t countHeroes(Session& s, Counted counted) {
    // Roster entries at level 0 are left out before the caller's own test is asked.
    return std::ranges::count_if(s.read<HeroRoster>().heroes,
                                 [&](const auto& entry) { return entry.second.m_iLevel > 0 && counted(entry.second); });
}

// A chapter counts as cleared once a stage of a later chapter of its mode is passed. The passed stages are read once
// for all the goals of a settling.
class ChapterReach {
public:
    explicit ChapterReach(Session& s) : s_(s) {}

    bool isCleared(int levelId) {
        // Worked out at the first chapter goal that is asked about, then kept. The object must not
        // outlive a change to the passed stages, so settle makes a new one for each run.
        if (!highest_) highest_ = highestPassed();
        const int chapter = getChapterIDByLevel(levelId);
        const auto found = highest_->find(modeByChapter(chapter));
        // With chapter 4 as the highest of its mode, chapters up to 3 are cleared and 4 itself is
        // not. A mode without a passed stage has no entry and clears nothing.
        return found != highest_->end() && found->second > chapter;
    }

private:
    // The last chapter of each mode that holds a passed stage.
    std::map<int, int> highestPassed() const {
        std::map<int, int> highest;
        for (const auto& [levelId, stage] : s_.read<StageProgress>().passed) {
            const int chapter = getChapterIDByLevel(levelId);
            // A mode met for the first time starts at 0 here, so the maximum below needs no
            // special case.
            int& last = highest[modeByChapter(chapter)];
            last = std::max(last, chapter);
        }
        return highest;
    }

    Session& s_;
    std::optional<std::map<int, int>> highest_;
};

std::int64_t totalStars(Session& s) {
    std::int64_t stars = 0;
    for (const auto& [id, stage] : s.read<StageProgress>().passed) stars += stage.m_cLevelStar;
    return stars;
}

// What the record of a list of that type tells as its progress.
std::optional<std::int64_t> countedFor(Session& s, int type) {
    // An empty result means that settle leaves the progress of the row as it was.
    switch (type) {
        case GOAL_TOTAL_PAY: return s.read<SevenDayTopUps>().paid;
        case GOAL_ARENA_RANK: return arenaBestRankOf(s);
        case GOAL_STAGE_STARS: return totalStars(s);
        default: return std::nullopt;
    }
}

// Whether the server sees the goal as reached. Those that it does not count stay unreached.
bool isReached(Session& s, ChapterReach& chapters, const GoalTask& task) {
    switch (task.type) {
        case GOAL_LOGIN_DAYS: return task.day <= roleDay(s);
        case GOAL_TOTAL_PAY: return s.read<SevenDayTopUps>().paid >= task.add_up_rmb;
        case GOAL_NORMAL_CHAPTER:
        case GOAL_ELITE_CHAPTER: return chapters.isCleared(task.level_id);
        case GOAL_HERO_LEVEL:
            return countHeroes(s, [&](const HeroRow& hero) { return hero.m_iLevel >= task.level; }) >= task.hero_num;
        case GOAL_HERO_COLOR:
            return countHeroes(s, [&](const HeroRow& hero) { return hero.m_iColor >= task.color; }) >= task.hero_num;
        case GOAL_HERO_STAR:
            return countHeroes(s, [&](const HeroRow& hero) { return hero.m_iStar >= task.star; }) >= task.hero_num;
        case GOAL_EQUIPMENT_LEVEL:
            return countHeroes(s, [&](const HeroRow& hero) {
                       // One piece below the asked level keeps the hero out of the count.
                       return std::ranges::all_of(hero.m_iEquipmentLevel,
                                                  [&](int level) { return level >= task.equipment_level; });
                   }) >= task.hero_num;
        case GOAL_FIGHT_POWER: return s.read<ReportedPower>().battleTeam >= task.fight_power;
        // A smaller rank is better, and 0 must not pass as the best of all: for a task rank of
        // 100, rank 37 reaches the goal, while 0 and 101 do not.
        case GOAL_ARENA_RANK: return arenaBestRankOf(s) > 0 && arenaBestRankOf(s) <= task.rank;
        case GOAL_STAGE_STARS: return totalStars(s) >= task.star;
        case GOAL_TOWER_FLOOR: return bestTowerFloor(s) >= task.climb_tower_order;
        default: return false;
    }
}

// Marks what each list's goals have reached, and tells the counts that the records show.
void settle(Session& s) {
    // Safe to repeat, since bits are only added: a goal once reached stays reached even if the
    // value behind it falls later, as an arena or power figure might.
    ActivityBook& book = s.data<ActivityBook>();
    ChapterReach chapters(s);
    for (const auto& [id, list] : sevenDayLists()) {
        ActivityRow& row = book.row(id);
        // A row without bitmaps gets them here, before any bit is read or set. claimSevenDay
        // relies on this too.
        if (row.taken.empty()) row.taken = fixStringToChar64("");
        if (row.complete.empty()) row.complete = fixStringToChar64("");
        for (const GoalTask& task : list.data) {
            // Offers never get a complete bit, as they are bought and not reached. Goals already
            // marked are skipped before the costlier look at the records.
            if (!task.ibuy && !isTierSet(row.complete, task.index) && isReached(s, chapters, task))
                setTier(row.complete, task.index);
        }
        if (const auto counted = countedFor(s, list.desc.type)) row.progress = *counted;
    }
}

void countTopUp(Session& s, const YueNanDeposit& request, YueNanDeposit::Reply&) {
    const auto product = lookup(deposit_xml_data(false), request.depositIndex);
    // An unknown deposit index adds nothing and leaves the deposit's own answer alone.
    if (product && isRunning(s)) s.data<SevenDayTopUps>().paid += product->price;
}

void tellRecords(Session& s, const GetAllActiveInfo&, GetAllActiveInfo::Reply& reply) {
    settle(s);
    // The reply is already filled when this runs. Rows of these lists are taken out first, so that
    // adding the settled ones does not list an activity twice.
    std::erase_if(reply.rows, [](const ActivityRow& row) { return isSevenDayActivity(row.id); });
    for (const auto& [id, list] : sevenDayLists()) reply.rows.push_back(s.data<ActivityBook>().row(id));
}

}  // namespace

bool isSevenDayActivity(int activityId) { return sevenDayLists().contains(activityId); }

ReceiveActiveBonus::Reply claimSevenDay(Session& s, const ReceiveActiveBonus& request) {
    const auto task = sevenDayTask(request.activityId, request.order);
    require(static_cast<bool>(task), PARAMETER_ERROR);
    require(isRunning(s), ACTIVITY_NOT_OPEN);
    // Holds for offers as well as goals: on role day 3, entries of days 1 to 3 can be taken and
    // those of day 4 cannot.
    require(task->day <= roleDay(s), CONDITION_NOT_MET);
    // Without this, a goal reached since the last settling would be refused, because only the
    // stored bits are checked below.
    settle(s);
    ActivityRow& row = s.data<ActivityBook>().row(request.activityId);
    // Stands before the payment, so a second request for the same offer is refused without a
    // charge.
    require(!isTierSet(row.taken, task->index), REWARD_ALREADY_TAKEN);
    if (task->ibuy) {
        s.pay(task->price);
    } else {
        // An offer skips this test, since its complete bit is never set.
        require(isTierSet(row.complete, task->index), CONDITION_NOT_MET);
    }
    setTier(row.taken, task->index);
    row.lastAwardTime = s.now();
    s.grant(task->rewards);
    return {row.id, row.lastAwardTime, row.taken, row.complete, task->rewards};
}

void addSevenDayAnswers(Server& server) {
    server.after<YueNanDeposit>(countTopUp);
    server.after<GetAllActiveInfo>(tellRecords);
}

}  // namespace localserver
