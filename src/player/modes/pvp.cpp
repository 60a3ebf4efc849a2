/*
 * Holds the stores of the arena, the ranked match, the fair fight and pass-and-kill, with two
 * small ones for records and endless levels. Each `initBase` takes over a fresh standing and
 * clears the value kept beside it. The arena setters raise an event only on a real change, and
 * pass-and-kill counts its stages from 1 throughout.
 */
#include "player/modes/pvp.h"

#include "base/log.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/teams.h"
#include "protocol/arena.h"
#include "tables/matches.h"

namespace {

constexpr const char* SELECT_NOTICE_KEY = "fairpvp_selectnotice";
// What the device store answers while the key is absent. It must differ from the 1 that
// `setFirstForver` writes, or the notice would still count as not shown.
constexpr const char* NEVER_SET = "10";

// Pass-and-kill is fought without the opponents' amulets and equipment growth.
PVPEnemyModel withoutGear(PVPEnemyModel opponent) {
    for (OpponentHeroRow& hero : opponent.team) {
        hero.m_aAmuletList.clear();
        hero.m_Equips.fill({.iLevel = 1, .iAscand = 1, .iStar = 1});
    }
    return opponent;
}

}  // namespace

ArenaData& qxdata::PVP() { return state<ArenaData>(); }
MatchPvpData& qxdata::MatchPVP() { return state<MatchPvpData>(); }
FairPvpData& qxdata::FairPVP() { return state<FairPvpData>(); }
PassKillData& qxdata::PassKill() { return state<PassKillData>(); }
HistoryMaxScoreModel& qxdata::HistoryMaxScore() { return state<HistoryMaxScoreModel>(); }
InfiniteLevelModel& qxdata::InfiniteLevel() { return state<InfiniteLevelModel>(); }

void HistoryMaxScoreModel::setIsOpenHistoryMaxLayer(bool pending) {
    isOpenHistoryMaxLayer = pending;
    vip_log("isOpenHistoryMaxLayer", pending);
}

void ArenaData::initBase(const ArenaStanding& standing) {
    standing_ = standing;
    // Cleared with each new standing, so yesterday's rank has to be set after this call.
    m_yesterdayRank = 0;
}

void ArenaData::initAttackTeam(std::function<void()> done) {
    sendMessage(GetPvpAttackTeam{}, [done](const GetPvpAttackTeam::Reply& reply) {
        // The reply comes later, so the store is looked up again instead of capturing `this`. The
        // team is in place before `done` runs, and `done` may be empty.
        qxdata::PVP().setAttackTeam(heroesOfTheTables(reply.team));
        if (done) done();
    });
}

void ArenaData::setCurrentTimes(int fightsLeft) {
    // `exchange` stores the new count and hands back the old one: going from 5 to 4 raises the
    // event, 4 to 4 does not. Listeners find the new count already stored.
    if (std::exchange(standing_.m_currentTimes, fightsLeft) == fightsLeft) return;
    helper::EventDispatcher().dispatchEvent<PvpTimesChanged>();
}

void ArenaData::setLastFightTimeStamp(std::int64_t time) {
    if (std::exchange(standing_.m_lastFightTimeStamp, time) == time) return;
    helper::EventDispatcher().dispatchEvent<PvpCdChanged>();
}

void MatchPvpData::initBase(const RankedStanding& standing) {
    standing_ = standing;
    m_iaddScore = 0;
}

void MatchPvpData::CleanMaxlevel() {
    standing_.m_iMaxLevel = 0;
    standing_.m_iMatchScore = 0;
}

// Derived from the score at every call, so there is no stored grade to keep in step.
int MatchPvpData::getCurLevel() const { return getLevelByScore(getMatchScore()); }

// A grade without a row gives an empty name here, and no value in `getSan`.
std::string MatchPvpData::ShowStrGrade(int grade) const {
    const auto row = get_cur_match_pvp_level(grade);
    return row ? row->name : "";
}

std::optional<int> MatchPvpData::getSan(int grade) const {
    const auto row = get_cur_match_pvp_level(grade);
    return row ? std::optional(row->segments) : std::nullopt;
}

// Only the hero ids are kept, in the order given.
void FairPvpData::setEnemyTeam(const std::vector<OpponentHeroRow>& heroes) {
    m_EnemyTeam.clear();
    for (const OpponentHeroRow& hero : heroes) m_EnemyTeam.push_back(hero.id);
}

bool FairPvpData::getFirstForver() const { return deviceStore().getString(SELECT_NOTICE_KEY, NEVER_SET) == NEVER_SET; }
void FairPvpData::setFirstForver() { deviceStore().setInteger(SELECT_NOTICE_KEY, 1); }

void PassKillData::SetPassKillData(const PassKillChallengers& challengers) {
    m_iLastResetTime = challengers.m_iLastResetTime;
    m_ChallengeList.clear();
    for (const PassKillStageRow& row : challengers.stages) {
        // A negative state is raised to 0 before the cast. The opponents are stored already
        // stripped of their gear.
        m_ChallengeList.push_back({static_cast<PassKillState>(std::max(row.state, 0)), withoutGear(row.opponent)});
    }
}

// A lost fight leaves the state alone but still records the HP the enemies lost. The stage must be
// in the list.
void PassKillData::UpdatePassKillData(int stage, bool won, const std::vector<int>& enemyLostHp) {
    PassKillStage& fought = *GetPassKillData(stage);
    if (won) fought.m_isPass = PassKillState::Passed;
    auto& heroes = fought.m_aEnemyInfo.team;
    // The numbers replace the earlier loss and are not added to it. With five heroes and three
    // numbers, the last two heroes keep what they had.
    for (std::size_t i = 0; i < std::min(heroes.size(), enemyLostHp.size()); ++i) heroes[i].m_iCostHp = enemyLostHp[i];
}

// The first stage not yet passed: Passed, Passed, NotPassed gives 3. An empty list gives
// `ALL_PASSED` too.
int PassKillData::GetArrowIndex() const {
    const auto open = std::ranges::find(m_ChallengeList, PassKillState::NotPassed, &PassKillStage::m_isPass);
    return open == m_ChallengeList.end() ? ALL_PASSED : static_cast<int>(open - m_ChallengeList.begin()) + 1;
}

std::optional<PassKillState> PassKillData::GetBoxStatus(int stage) const {
    const auto found = atPosition(m_ChallengeList, stage);
    return found ? std::optional(found->m_isPass) : std::nullopt;
}

void PassKillData::ResetPassKill() {
    // Only the states go back; the opponents, their lost HP and the last reset time stay as they
    // are.
    for (PassKillStage& stage : m_ChallengeList) stage.m_isPass = PassKillState::NotPassed;
}
