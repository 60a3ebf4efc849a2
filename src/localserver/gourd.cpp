/*
 * Runs a timed event for a player: chains of tasks, a prize once all chains are finished, boxes
 * opened by score, and boss fights that earn that score. The player's standing lives in one
 * GourdBook in the session, reached through eventOf, while tableOf gives the fixed rules. A fight
 * takes two requests: startFight notes the level, then settle checks and clears that note, charges
 * vitality and adds the score that takeBox compares with a box's threshold.
 */
#include "base/lists.h"
#include "localserver/fights.h"
#include "localserver/server.h"
#include "protocol/festival_events.h"
#include "protocol/user_info.h"
#include "tables/activity/festival_events.h"
#include "tables/stages.h"

namespace localserver {
namespace {

constexpr int SAMPLE_EVENT = 1;
constexpr int EVENT_LEVEL = 30;
constexpr int TASK_OPEN = 0, TASK_DONE = 1, TASK_TAKEN = 2;

struct GourdBook {
    static constexpr const char* savedAs = "gourd";
    GourdEventState event;
    int fightLevel = 0;  // the fight that was started and not yet reported
    FIELDS(event, fightLevel)
};

GourdEventState& eventOf(Session& s) { return s.data<GourdBook>().event; }

const GourdEvent& tableOf(Session& s) {
    const auto event = getGourdLinakgeInfo(eventOf(s).m_activityID);
    require(static_cast<bool>(event), ACTIVITY_NOT_OPEN);
    return *event;
}

GourdTaskState taskState(const GourdTask& task, std::int64_t progress) {
    // Table indexes count from 0, the numbers sent from 1. Progress is cut at the target, so 12 of
    // 10 is shown as 10 and done.
    return {task.index + 1, task.target_amount, std::min<std::int64_t>(progress, task.target_amount),
            progress >= task.target_amount ? TASK_DONE : TASK_OPEN};
}

// A chain at its task `current` (0 when all are taken), whose counter stands at `progress`.
GourdChainState chainAt(const GourdTaskChain& chain, int gourd, int current, std::int64_t progress) {
    GourdChainState state{gourd, current, {}};
    for (const GourdTask& task : chain.tasks) {
        GourdTaskState row = taskState(task, progress);
        // With current 2 in a chain of three, the first row becomes taken, while the second and
        // third keep the state that the progress gives them.
        if (current == 0 || task.index + 1 < current) row.m_iState = TASK_TAKEN;
        state.m_iTaskInfo.push_back(row);
    }
    return state;
}

void pushEvent(Session& s) {
    // An activity id of 0 marks a player without the event, who gets no notice.
    if (eventOf(s).m_activityID != 0) s.push<HuluwaInfoNotice>(eventOf(s));
}

void pushChains(Session& s) { s.push<HuluwaTaskChangeNotice>({{eventOf(s).m_stTaskInfo}}); }

// The veteran is two days into the event: the first brother is born, the second chain's first task is done and his
// score reaches the first box.
void startVeteran(Session& s) {
    const GourdEvent& table = *getGourdLinakgeInfo(SAMPLE_EVENT);
    GourdEventState& event = eventOf(s);
    event = {.m_activityID = SAMPLE_EVENT, .m_timeInfo = s.now() - 2 * SECONDS_PER_DAY};
    for (int gourd = 1; gourd <= std::ssize(table.tasks_info); ++gourd) {
        const GourdTaskChain& chain = *atPosition(table.tasks_info, gourd);
        const std::int64_t firstGoal = chain.tasks.front().target_amount;
        const int current = gourd == 1 ? 0 : 1;
        // The first chain stands at its last target with everything taken; the second has just met
        // its first goal, so its reward waits; the others start at 0.
        const std::int64_t progress = gourd == 1 ? chain.tasks.back().target_amount : gourd == 2 ? firstGoal : 0;
        event.m_stTaskInfo.content.push_back(chainAt(chain, gourd, current, progress));
    }
    event.m_stScoreBoxInfo = {table.scorebox.front().score + 100, 0};
}

// The sample veteran has taken the second chain's reward and opened the first box; the stocked one has them waiting.
void takeVeteransRewards(Session& s) {
    // A veteran below EVENT_LEVEL was given no event, and tableOf would refuse him.
    if (eventOf(s).m_activityID == 0) return;
    const GourdEvent& table = tableOf(s);
    const GourdTaskChain& chain = *atPosition(table.tasks_info, 2);
    // A chain of a single task has no second one to move to and ends at 0.
    const int next = std::ssize(chain.tasks) > 1 ? 2 : 0;
    *atPosition(eventOf(s).m_stTaskInfo.content, 2) = chainAt(chain, 2, next, chain.tasks.front().target_amount);
    eventOf(s).m_stScoreBoxInfo.getRewardNum = 1;
}

HuluwaGetTaskRewardReq::Reply takeFinalPrize(Session& s) {
    GourdEventState& event = eventOf(s);
    const bool allBorn = std::ranges::all_of(event.m_stTaskInfo.content,
                                             [](const GourdChainState& chain) { return chain.m_iCurrentTaskID == 0; });
    require(allBorn && !event.m_bHuluwaGetted, REWARD_ALREADY_TAKEN);
    event.m_bHuluwaGetted = true;
    const ItemTriples prize{tableOf(s).info.prize};
    s.grant(prize);
    s.later(0, pushEvent);
    return {prize};
}

HuluwaGetTaskRewardReq::Reply takeTask(Session& s, const HuluwaGetTaskRewardReq& request) {
    if (request.gourdId == 0) return takeFinalPrize(s);
    const auto chain = atPosition(tableOf(s).tasks_info, request.gourdId);
    auto state = atPosition(eventOf(s).m_stTaskInfo.content, request.gourdId);
    // Tasks are taken in order: only the chain's current number passes, so a finished chain,
    // standing at 0, refuses its old task numbers.
    require(chain && state && state->m_iCurrentTaskID == request.taskNumber, PARAMETER_ERROR);
    auto task = atPosition(state->m_iTaskInfo, request.taskNumber);
    require(task && task->m_iState == TASK_DONE, REWARD_ALREADY_TAKEN);
    const ItemTriples rewards = atPosition(chain->tasks, request.taskNumber)->rewards;
    s.grant(rewards);
    // In a chain of three, 1 leads to 2 and 3 leads to 0. The finished task's progress, capped at
    // its target, is carried into the rebuilt rows.
    const int next = request.taskNumber < std::ssize(chain->tasks) ? request.taskNumber + 1 : 0;
    *state = chainAt(*chain, request.gourdId, next, task->m_iProgress);
    s.later(0, pushChains);
    return {rewards};
}

HuluwaGetBoxRewardReq::Reply takeBox(Session& s, const HuluwaGetBoxRewardReq& request) {
    GourdScoreBox& standing = eventOf(s).m_stScoreBoxInfo;
    const auto box = atPosition(tableOf(s).scorebox, request.box + 1);
    // getRewardNum counts the opened boxes and is thus the next box's number from 0: after two,
    // only box 2, at position 3, passes.
    require(box && request.box == standing.getRewardNum, PARAMETER_ERROR);
    require(standing.scoreNum >= box->score, PARAMETER_ERROR);
    ++standing.getRewardNum;
    s.grant(box->rewards);
    s.push<HuluwaScoreboxInfoNotice>({s.count(ITEM_VITALITY), standing});
    return {box->rewards};
}

const StageRecord& bossStage(Session& s, int levelId) {
    // The stage must belong to the player's event as well as exist; startFight and settle share
    // this check.
    require(tableOf(s).score_level.contains(levelId), PARAMETER_ERROR);
    const auto stage = get_huluwa_level_data(levelId);
    require(static_cast<bool>(stage), PARAMETER_ERROR);
    return *stage;
}

HuluwaFightStart::Reply startFight(Session& s, const HuluwaFightStart& request) {
    const StageRecord& stage = bossStage(s, request.levelId);
    require(s.role().level >= stage.player_rank, NOT_ENOUGH_TEAM_LEVEL);
    // Vitality is only checked here; settle charges it. Starting again simply replaces the noted
    // level.
    require(s.count(ITEM_VITALITY) >= stage.consume, NOT_ENOUGH_VITALITY);
    s.data<GourdBook>().fightLevel = request.levelId;
    return {request.levelId};
}

// Each boss beaten earns the stage's score once more.
GourdFightResult::Reply settle(Session& s, const GourdFightResult& result) {
    // The exchange clears the note as it compares, so one start serves for one report; a second
    // would find 0.
    require(std::exchange(s.data<GourdBook>().fightLevel, 0) == result.levelId, FIGHT_LEVEL_MISMATCH);
    const StageRecord& stage = bossStage(s, result.levelId);
    s.pay(ItemTriple{ITEM_VITALITY, 0, stage.consume});
    GourdEventState& event = eventOf(s);
    // A stage score of 50 with 2 bosses beaten gives 50 * 3 = 150.
    const std::int64_t gained = tableOf(s).score_level.at(result.levelId).score * (1 + result.run.bosses);
    event.m_stScoreBoxInfo.scoreNum += gained;
    GourdGuardRecord& record = event.m_mpTasksk.content[result.levelId];
    // Score and distance are kept as separate bests and may come from different fights.
    record.score = std::max(record.score, gained);
    record.highestStage = std::max(record.highestStage, result.run.distance);
    const ItemTriples drops = rollDrops(s, stage);
    s.grant(drops);
    s.push<HuluwaScoreboxInfoNotice>({s.count(ITEM_VITALITY), event.m_stScoreBoxInfo});
    s.push<HuluwaLevelInfoNotice>({event.m_mpTasksk});
    return {drops};
}

}  // namespace

void addGourdAnswers(Server& server) {
    server.onVeteran([](Session& s) {
        if (s.role().level >= EVENT_LEVEL) startVeteran(s);
    });
    server.onPlainVeteran(takeVeteransRewards);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { s.later(0, pushEvent); });
    server.on<HuluwaGetTaskRewardReq>(takeTask);
    server.on<HuluwaGetBoxRewardReq>(takeBox);
    server.on<HuluwaFightStart>(startFight);
    server.on<GourdFightResult>(settle);
}

}  // namespace localserver
