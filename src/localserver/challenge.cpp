#include <array>
#include <utility>

#include "localserver/pvp_ladder.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "localserver/tasks.h"
#include "protocol/login_follow_ups.h"
#include "tables/guidance.h"
#include "tables/stages.h"

// The challenge hall's entries of the day.
namespace localserver {
namespace {

constexpr int FIRST_DAILY_LEVEL = 30001, LAST_DAILY_LEVEL = 30007;

// The game that each of the day's levels is, as the daily tasks count it.
constexpr std::array<std::pair<int, int>, 6> DAILY_GAMES{{{30001, FUNCTION_WINE_OFFERING},
                                                          {30002, FUNCTION_HORSE_RACE},
                                                          {30004, FUNCTION_ATTACK_TRIAL},
                                                          {30005, FUNCTION_DEFENCE_TRIAL},
                                                          {30006, FUNCTION_SUPPORT_TRIAL},
                                                          {30007, FUNCTION_LEAD_TRIAL}}};

int entriesLeft(Session& s, int levelId) {
    const auto& passed = s.read<StageProgress>().passed;
    if (const auto row = passed.find(levelId); row != passed.end()) return row->second.m_cRestTimes;
    const auto stage = level_xml_data(levelId);
    return stage ? stage->enter_times : 0;
}

GetChallengeUIInfoRsp tellEntries(Session& s) {
    GetChallengeUIInfoRsp entries{.m_stPVPInfo = {.fightsLeft = arenaFightsLeft(s), .coolDown = arenaCooldownLeft(s)}};
    for (int level = FIRST_DAILY_LEVEL; level <= LAST_DAILY_LEVEL; ++level)
        entries.m_stActiveLevelInfo[level] = {entriesLeft(s, level)};
    return entries;
}

// The sample player has played out the day's wine offering, horse race and trials, and taken what his tasks gave.
void playVeteransDay(Session& s) {
    for (int level = FIRST_DAILY_LEVEL; level <= LAST_DAILY_LEVEL; ++level)
        if (level_xml_data(level)) passStage(s, level).m_cRestTimes = 0;
    for (const auto& [level, game] : DAILY_GAMES)
        if (level_xml_data(level)) countVeteransDeed(s, TaskKind::PlayMode, game, 1);
}

}  // namespace

void addChallengeAnswers(Server& server) {
    server.on<GetChallengeUIInfo>(tellEntries);
    server.onPlainVeteran(playVeteransDay);
}

}  // namespace localserver
