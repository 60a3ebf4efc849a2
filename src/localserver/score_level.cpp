/*
 * Keeps one saved state per account with the fights left, the score, two maps of level counters
 * and the boxes taken. A sweep and a won battle both end in fought, which spends a fight, adds the
 * level's score and grants its bag. A battle needs startFight before finishFight, and the fight is
 * charged only at the finish. The score gathered this way opens the boxes of claimBox.
 */
#include <algorithm>

#include "localserver/server.h"
#include "protocol/buy_resource.h"
#include "protocol/festival_events.h"
#include "protocol/fight.h"
#include "protocol/score_level.h"
#include "protocol/user_info.h"
#include "tables/activity/score_events.h"
#include "tables/items.h"

// The score-level festival: a pool of fights a day for both tabs, each win or sweep paying the level's score and its
// bag; the score boxes. A score level's number counts today's fights below 1000 and its wins in thousands; a
// challenge level's counts its wins in thousands.
namespace localserver {
namespace {

constexpr int ACTIVITY_ID = 1;
constexpr int PACKING = 1000;

struct ScoreLevelAccount {
    static constexpr const char* savedAs = "score_level";
    ScoreLevelState state;
    // Zero when no battle is open. It is saved with the account, so a battle can be finished in a
    // later session than the one that started it.
    int fighting = 0;  // the level of the battle started
    FIELDS(state, fighting)
};

ScoreLevelState& stateOf(Session& s) { return s.data<ScoreLevelAccount>().state; }
const ScoreLevelEvent& event() { return getScoreLevelActivityInfo(); }

// The pointers lead into the table rows and into the session's open area, so a FoundStage must not
// outlive its request.
struct FoundStage {
    const ScoreLevelStage* stage = nullptr;
    std::map<int, int>* counts = nullptr;
    bool scoreTab = true;
};

// The score tab is searched first, so an id present in both tables would count as a score level.
// An unknown id is refused, so callers need no null test.
FoundStage find(Session& s, int levelId) {
    ScoreLevelState& state = stateOf(s);
    for (const bool scoreTab : {true, false}) {
        const auto& rows = scoreTab ? getScoreLevelInfo() : getFightLevelInfo();
        const auto stage = std::ranges::find(rows, levelId, &ScoreLevelStage::level_id);
        if (stage != rows.end()) return {&*stage, scoreTab ? &state.m_stLevelInfo1 : &state.m_stLevelInfo2, scoreTab};
    }
    refuse(PARAMETER_ERROR);
}

// An unknown bag gives an empty list, and the fight then pays its score alone.
ItemTriples bagOf(const ScoreLevelStage& stage) {
    ItemTriples items;
    if (const auto bag = tables::_cardbag(stage.showbag)) {
        for (const BagRow& row : *bag) items.push_back(row.item());
    }
    return items;
}

void start(Session& s) {
    ScoreLevelState& state = stateOf(s);
    state = {.m_stBaseInfo = {.m_iActivityID = ACTIVITY_ID, .m_iLeftFightTime = event().info.fight_count}};
    for (const auto& stage : getScoreLevelInfo()) state.m_stLevelInfo1[stage.level_id] = 0;
    for (const auto& stage : getFightLevelInfo()) state.m_stLevelInfo2[stage.level_id] = 0;
}

// The veteran has fought the first levels, and two score boxes wait.
void makeVeteran(Session& s) {
    ScoreLevelState& state = stateOf(s);
    state.m_stBaseInfo.m_iScore = 160;
    if (!getScoreLevelInfo().empty()) state.m_stLevelInfo1[getScoreLevelInfo().front().level_id] = 3 * PACKING + 1;
    if (!getFightLevelInfo().empty()) state.m_stLevelInfo2[getFightLevelInfo().front().level_id] = PACKING;
    if (!event().score_reward.empty()) state.m_stGettedReward = {event().score_reward.front().reward_id};
}

void newDay(Session& s) {
    ScoreLevelState& state = stateOf(s);
    state.m_stBaseInfo.m_iLeftFightTime = event().info.fight_count;
    state.m_stBaseInfo.m_iBuyFightTime = 0;
    // Taking off the remainder turns 3001 into 3000: today's fights go, the wins stay. The
    // challenge map is left alone because its values are whole thousands with no daily part.
    for (auto& [level, value] : state.m_stLevelInfo1) value -= value % PACKING;
}

// A fight or a sweep: one of the day's fights, the score, the bag, and the pushes that tell of them.
ItemTriples fought(Session& s, const FoundStage& found, bool won) {
    ScoreLevelState& state = stateOf(s);
    require(state.m_stBaseInfo.m_iLeftFightTime > 0, NOT_ENOUGH_BUY_RESOURCE_TIMES);
    --state.m_stBaseInfo.m_iLeftFightTime;
    int& value = (*found.counts)[found.stage->level_id];
    // On the score tab 3001 becomes 4002 after a win and 3002 after a sweep. On the challenge tab
    // 1000 becomes 2000 after a win and stays 1000 after a sweep.
    value += found.scoreTab ? 1 + (won ? PACKING : 0) : (won ? PACKING : 0);
    state.m_stBaseInfo.m_iScore += found.stage->score;
    const ItemTriples items = bagOf(*found.stage);
    s.grant(items);
    s.push<ScoreLevelBaseInfoNotice>({state.m_stBaseInfo});
    s.push<ScoreLevelLevelInfoNotice>({found.stage->level_id, value});
    return items;
}

ScoreLevelFightSweep::Reply sweep(Session& s, const ScoreLevelFightSweep& request) {
    const FoundStage found = find(s, request.levelId);
    require(found.stage->can_sweep, CONDITION_NOT_MET);
    const int value = (*found.counts)[request.levelId];
    // A score level must have been fought often enough today, a challenge level won often enough
    // ever. With a pre_fight_count of 1, a score value of 3001 passes and 3000 does not, while a
    // challenge value of 1000 passes on any day.
    const int count = found.scoreTab ? value % PACKING : value / PACKING;
    require(count >= found.stage->pre_fight_count, CONDITION_NOT_MET);
    const ItemTriples items = fought(s, found, false);
    return {found.stage->score, items};
}

ScoreLevelFightStart::Reply startFight(Session& s, const ScoreLevelFightStart& request) {
    find(s, request.levelId);
    // Nothing is spent yet. fought tests the pool again, since a sweep may use the last fight
    // while the battle runs.
    require(stateOf(s).m_stBaseInfo.m_iLeftFightTime > 0, NOT_ENOUGH_BUY_RESOURCE_TIMES);
    s.data<ScoreLevelAccount>().fighting = request.levelId;
    return {request.levelId};
}

ScoreLevelResult::Reply finishFight(Session& s, const ScoreLevelResult& request) {
    int& fighting = s.data<ScoreLevelAccount>().fighting;
    require(fighting == request.levelId && request.won, PARAMETER_ERROR);
    // Clearing the level makes a repeated result fail the check above. If fought refuses, the
    // clearing is undone with the rest.
    fighting = 0;
    const FoundStage found = find(s, request.levelId);
    const ItemTriples items = fought(s, found, true);
    return {found.stage->score, items};
}

ScoreLevelGetBoxReward::Reply claimBox(Session& s, const ScoreLevelGetBoxReward& request) {
    ScoreLevelState& state = stateOf(s);
    const auto box = std::ranges::find(event().score_reward, request.rewardId, &ScoreLevelReward::reward_id);
    require(box != event().score_reward.end(), PARAMETER_ERROR);
    require(std::ranges::find(state.m_stGettedReward, request.rewardId) == state.m_stGettedReward.end(),
            REWARD_ALREADY_TAKEN);
    // The score is compared and not spent, so 160 points are enough for each box whose target is
    // 160 or less.
    require(state.m_stBaseInfo.m_iScore >= box->target, CONDITION_NOT_MET);
    state.m_stGettedReward.push_back(request.rewardId);
    s.grant(box->rewards);
    s.push<ScoreLevelRewardInfoNotice>({state.m_stGettedReward});
    return {box->rewards};
}

}  // namespace

void addScoreLevelAnswers(Server& server) {
    server.onNewRole(start);
    server.onVeteran(makeVeteran);
    server.onDayChange(newDay);
    server.after<GetUserInfo>(
        [](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { s.push<ScoreLevelInfoNotice>(stateOf(s)); });
    server.on<ScoreLevelFightSweep>(sweep);
    server.on<ScoreLevelFightStart>(startFight);
    server.on<ScoreLevelResult>(finishFight);
    server.on<ScoreLevelGetBoxReward>(claimBox);
    // A bought fight joins the day's pool.
    server.after<BuyScoreLevelFight>([](Session& s, const BuyScoreLevelFight&, BuyScoreLevelFight::Reply& reply) {
        ScoreLevelStanding& base = stateOf(s).m_stBaseInfo;
        ++base.m_iLeftFightTime;
        // The bought count has to be read before the next line replaces reply.standing with this
        // area's own standing.
        base.m_iBuyFightTime = reply.standing.m_iBuyFightTime;
        reply.standing = base;
    });
}

}  // namespace localserver
