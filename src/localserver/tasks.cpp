/*
 * Counts what the player does towards daily tasks and multi-step lines, reports their progress and
 * pays out claims. Hooks on finished requests call countTask, which raises the counters in
 * TaskProgress and schedules a push of both lists. Rows for the client are worked out afresh from
 * those counters or from the account itself, and the claim handlers judge by the same rows, so
 * what is shown as done is what can be claimed. The sample account is settled by separate
 * functions that mark rewards as taken without granting them.
 */
#include "localserver/tasks.h"

#include <algorithm>

#include "base/lists.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "protocol/fight.h"
#include "protocol/stage_rewards.h"
#include "protocol/tasks.h"
#include "tables/guidance.h"
#include "tables/stages.h"

namespace localserver {
namespace {

// The requests that are one deed each, whatever they hold.
struct Deed {
    TaskKind kind;
    std::vector<Command> commands;
    // A deed with target 0 counts just for daily tasks that have no target themselves.
    int target = 0;
};

// PlayMode has a row for each mode, because a daily task can ask for one mode through its target.
std::vector<Deed> deeds() {
    using enum TaskKind;
    return {
        {UpgradeSkills,
         {UPGRADE_CARD_SKILL1_LEVEL, UPGRADE_CARD_SKILL2_LEVEL, UPGRADE_CARD_SKILL3_LEVEL, UPGRADE_CARD_SKILL4_LEVEL}},
        {Pay, {YUENAN_DEPOSIT}},
        {TrainWarGod, {UPGRADE_WUSHEN_LEVEL}},
        {Summon, {BUY_COMMODITY, FREE_BUY_COMMODITY, ITEM_BUY_COMMODITY}},
        {AdvanceHeroes, {UPGRADE_CARD_COLOR}},
        {FightArena, {FIGHT_PVP_RESULT}},
        {LevelUpHeroes, {UPGRADE_CARD_LEVEL}},
        {BuyGold, {BUY_GOLD, SEQUENTIAL_BUY_GOLD}},
        {BuyEnergy, {BUY_ENERGY}},
        {BuyInStore,
         {BUY_GROCERY_STORE_ITEM, BUY_HUFU_STORE_ITEM, BUY_PVP_STORE_ITEM, BUY_CROSS_FIGHT_STORE_ITEM,
          BUY_GUILD_STORE_ITEM, BUY_PVP_TERRITORY_STORE_ITEM, BUY_BLACK_MARKET_ITEM}},
        {TrainHeroes, {TRAIN_HERO_CARD}},
        {DonateToGuild, {GUILD_DONATE}},
        {PraiseFriends, {SEND_FRIEND_ENERGY, FASET_SEND_FRIEND_ENERGY}},
        {Chat, {WORLD_TALK, TEAM_TALK, PRIVATE_TALK_REQ}},
        {PlayMode, {GET_HORSE_LEVEL_GIFT, SWEEP_HORSE_LEVEL}, FUNCTION_HORSE_RACE},
        {PlayMode, {GET_RUHUA_LEVEL_GIFT, SWEEP_DIAOCHAN_LEVEL}, FUNCTION_WINE_OFFERING},
        {PlayMode, {GET_UNLIMIT_LEVEL_GIFT}, FUNCTION_ENDLESS},
        {PlayMode, {FIGHT_CLIMB_TOWER_RESULT, SWEEP_CLIMB_TOWER_START}, FUNCTION_TOWER},
        {PlayMode, {GET_CROSS_FIGHT_RESULT}, FUNCTION_PASS_KILL},
        {PlayMode, {FIGHT_PVP_TERRITORY_RESULT, SWEEP_PVP_TERRITORY}, FUNCTION_TERRITORY},
        {PlayMode, {QIYU_MOVE_REQ}, FUNCTION_ADVENTURE},
    };
}

int trialOf(int levelId) {
    switch (levelId) {
        case 30004: return FUNCTION_ATTACK_TRIAL;
        case 30005: return FUNCTION_DEFENCE_TRIAL;
        case 30006: return FUNCTION_SUPPORT_TRIAL;
        // Every level id not named above counts as the lead trial.
        default: return FUNCTION_LEAD_TRIAL;
    }
}

// Some kinds are read off the account; the others are counted as they happen.
std::int64_t progressOf(Session& s, TaskKind kind, int target, std::int64_t counted) {
    switch (kind) {
        case TaskKind::LogIn: return 1;
        case TaskKind::TeamLevel: return s.read<Role>().level;
        // The truth value becomes 1 or 0, so a target amount of 1 means the stage is passed.
        case TaskKind::PassStage: return s.read<StageProgress>().passed.contains(target);
        case TaskKind::FightPower: return s.read<ReportedPower>().battleTeam;
        // Compares with the best card held, so a player whose best card is another one gets 0
        // here.
        case TaskKind::HoldMonthlyCard: return s.read<PayLedger>().bestMonthlyCard(s.now()) == target;
        case TaskKind::OwnHero: return isRecruited(s, target);
        case TaskKind::CollectHeroes:
            return std::ranges::count_if(s.read<HeroRoster>().heroes,
                                         [&s](const auto& hero) { return isRecruited(s, hero.first); });
        default: return counted;
    }
}

// The row's step is the taken flag: 0 while the reward is open, 1 once it is claimed. claimDaily
// relies on this.
GetDailyTaskDetail::Row dailyRow(Session& s, int id, const DailyTask& task) {
    const std::int64_t counted = s.entry(&TaskProgress::daily, id);
    return {id, progressOf(s, task.type, task.target, counted), contains(s.read<TaskProgress>().dailyTaken, id)};
}

// Joins both tables into one map, since requests and saved progress name a line by its id alone.
// An id in both tables would resolve to the achievement. The pointers refer to the tables' own
// entries.
std::map<int, const TaskLine*> allLines() {
    std::map<int, const TaskLine*> lines;
    for (const auto* table : {&main_line_quest_xml_all_data(), &achievement_quest_xml_all_data()}) {
        for (const auto& [id, line] : *table) lines[id] = &line;
    }
    return lines;
}

// An odd step is being worked on, an even one is reached and waits for its claim. With nothing
// taken the step is 1, on reaching the goal 2, and after the claim 3. The table's goals are keyed
// by the odd numbers.
GetMultiStepTaskDetail::Row lineRow(Session& s, int id, const TaskLine& line) {
    const int step = 2 * s.entry(&TaskProgress::stepsTaken, id) + 1;
    const auto goal = line.step ? lookup(*line.step, step) : nullptr;
    // With no goal left, the step stays odd, so a finished line does not look claimable.
    if (!goal) return {id, step};
    // The count is not reset by a claim, so goals are totals: after a goal of 10, a goal of 30
    // needs 20 more deeds.
    const std::int64_t progress = progressOf(s, line.main.type, goal->target, s.entry(&TaskProgress::lines, id));
    return {id, progress >= goal->target_amount ? step + 1 : step, progress};
}

GetDailyTaskDetail::Reply tellDailyTasks(Session& s) {
    GetDailyTaskDetail::Reply reply;
    for (const auto& [id, task] : daily_quest_xml_all_data()) reply.rows.push_back(dailyRow(s, id, task));
    return reply;
}

GetMultiStepTaskDetail::Reply tellLines(Session& s) {
    GetMultiStepTaskDetail::Reply reply;
    for (const auto& [id, line] : allLines()) reply.rows.push_back(lineRow(s, id, *line));
    return reply;
}

// The client asks at login and after a claim; this also tells it when that question is refused.
void pushTasks(Session& s) {
    s.push<GetDailyTaskDetail>(tellDailyTasks(s));
    s.push<GetMultiStepTaskDetail>(tellLines(s));
}

GetDailyTaskGift::Reply claimDaily(Session& s, const GetDailyTaskGift& request) {
    const auto task = lookup(daily_quest_xml_all_data(), request.taskId);
    require(static_cast<bool>(task), DAILY_TASK_ID_NOT_FOUND_IN_CONFIG);
    const auto row = dailyRow(s, request.taskId, *task);
    require(row.step == 0, REWARD_ALREADY_TAKEN);
    require(row.progress >= task->target_amount, DAILY_TASK_NOT_COMPLETED);
    s.data<TaskProgress>().dailyTaken.push_back(request.taskId);
    s.grant(task->rewards);
    s.later(0, pushTasks);
    return {.rewards = task->rewards};
}

GetMultiStepTaskGift::Reply claimStep(Session& s, const GetMultiStepTaskGift& request) {
    const auto lines = allLines();
    require(lines.contains(request.taskId), DAILY_TASK_ID_NOT_FOUND_IN_CONFIG);
    const TaskLine& line = *lines.at(request.taskId);
    const int step = lineRow(s, request.taskId, line).step;
    require(step % 2 == 0, DAILY_TASK_NOT_COMPLETED);
    // The local step keeps its value from before this increment, and the reward lookup below
    // depends on that: step 2 pays the goal stored under 1.
    ++s.data<TaskProgress>().stepsTaken[request.taskId];
    const ItemTriple& reward = line.step->at(step - 1).reward;
    s.grant(reward);
    s.later(0, pushTasks);
    return {.reward = reward};
}

// How many reached lines keep one unclaimed step on the sample account.
constexpr int LINES_LEFT_TO_CLAIM = 1;

// Lines and their taken steps run on across days; just the daily counts and claims are dropped.
void startNewDay(Session& s) {
    s.data<TaskProgress>().daily.clear();
    s.data<TaskProgress>().dailyTaken.clear();
    s.later(0, pushTasks);
}

}  // namespace

void takeReachedSteps(Session& s, int leftToClaim) {
    for (const auto& [id, line] : allLines()) {
        // A reference into the very map that lineRow reads, so each increment in the loop moves
        // the line to its next step. The loop ends at a goal not yet reached or after the last
        // one.
        int& taken = s.data<TaskProgress>().stepsTaken[id];
        const int before = taken;
        while (lineRow(s, id, *line).step % 2 == 0) ++taken;
        // Gives back one step of a line that has just advanced: three steps reached raise taken to
        // 3, then it falls to 2 and the third can be claimed. Lines are visited by ascending id,
        // so the lowest ids use up leftToClaim.
        if (taken > before && leftToClaim > 0) {
            --taken;
            --leftToClaim;
        }
    }
}

// Unlike countTask it leaves the lines alone and pushes nothing, and a completed task is marked as
// taken without its reward being granted here.
void countVeteransDeed(Session& s, TaskKind kind, int target, std::int64_t amount, bool claimed) {
    TaskProgress& book = s.data<TaskProgress>();
    for (const auto& [id, task] : daily_quest_xml_all_data()) {
        if (task.type != kind || (task.target != 0 && task.target != target)) continue;
        book.daily[id] += amount;
        // The membership test keeps an id from being listed twice when a further deed adds to a
        // completed task.
        if (claimed && book.daily[id] >= task.target_amount && !contains(book.dailyTaken, id))
            book.dailyTaken.push_back(id);
    }
}

void countTask(Session& s, TaskKind kind, int target, std::int64_t amount) {
    TaskProgress& book = s.data<TaskProgress>();
    for (const auto& [id, task] : daily_quest_xml_all_data()) {
        if (task.type == kind && (task.target == 0 || task.target == target)) book.daily[id] += amount;
    }
    for (const auto& [id, line] : allLines()) {
        // A line has a single count for all its steps and is matched by kind alone.
        if (line->main.type == kind) book.lines[id] += amount;
    }
    s.later(0, pushTasks);
}

void addTaskAnswers(Server& server) {
    server.onDayChange(startNewDay);
    // The sample veteran has taken every step of the main line and the achievements that he reached, but one, and what
    // his log-in today gave.
    server.onPlainVeteran([](Session& s) {
        takeReachedSteps(s, LINES_LEFT_TO_CLAIM);
        // progressOf reports a log-in as 1 without any count, but the taken mark is set from the
        // stored count, so the log-in has to be counted here.
        countVeteransDeed(s, TaskKind::LogIn, 0, 1);
    });
    server.on<GetDailyTaskDetail>(tellDailyTasks);
    server.on<GetMultiStepTaskDetail>(tellLines);
    server.on<GetDailyTaskGift>(claimDaily);
    server.on<GetMultiStepTaskGift>(claimStep);

    for (const Deed& deed : deeds()) {
        // Kind and target are captured by value, because the list from deeds() is gone once the
        // loop ends, while the hooks run later.
        for (const Command command : deed.commands)
            server.after(command, [kind = deed.kind, target = deed.target](Session& s) { countTask(s, kind, target); });
    }
    // StageResult is the body of two commands, so the command is named to tell a normal stage from
    // a trial.
    server.after<StageResult>(FIGHT_LEVEL_GIFT, [](Session& s, const StageResult& result, auto&) {
        countTask(s, TaskKind::ClearStages, modeIDByCounting(result.levelId));
    });
    server.after<SweepLevel>([](Session& s, const SweepLevel& sweep, auto&) {
        // A sweep counts once for each run it holds: five times in one request add 5.
        countTask(s, TaskKind::ClearStages, modeIDByCounting(sweep.levelId), sweep.times);
    });
    server.after<StageResult>(GET_JOB_TEAM_LEVEL_GIFT, [](Session& s, const StageResult& result, auto&) {
        countTask(s, TaskKind::PlayMode, trialOf(result.levelId));
    });
    // A swept trial is taken part in as a fought one is, as the horse race's and the wine offering's sweeps are.
    server.after<SweepChallengeLevel>(SWEEP_JOB_TEAM_LEVEL, [](Session& s, const SweepChallengeLevel& sweep, auto&) {
        countTask(s, TaskKind::PlayMode, trialOf(sweep.levelId), sweep.times);
    });
}

}  // namespace localserver
