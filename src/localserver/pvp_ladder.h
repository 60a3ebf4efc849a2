#pragma once

#include "localserver/session.h"
#include "protocol/fight_reports.h"
#include "protocol/player_card.h"

// The arena's ladder: the players of the sample world at their places, robots (group 0) at all the others, and the
// player, who climbs by beating those above. Nobody else fights, so nobody but the player moves on their own.
namespace localserver {

inline constexpr int LADDER_PLACES = 5000;

struct LadderPlace {
    int rank = 0;
    PlayerKey key;
    std::string nick;
    int level = 1;
    std::int64_t fightPower = 0;
    std::int64_t score = 0;
    int avatarIcon = 0;
    int avatarBorder = 0;
    std::string guildName;
    std::vector<HeroSummary> team;
    bool isPlayer = false;
};

// The first places, the player's among them when it is that high.
std::vector<LadderPlace> arenaLadder(Session& s, int places);
int arenaRankOf(Session& s);  // 0 while the player has no place
int arenaBestRankOf(Session& s);
std::int64_t arenaScoreOf(Session& s);
// What the challenge hub shows of the arena.
int arenaFightsLeft(Session& s);
std::int64_t arenaCooldownLeft(Session& s);  // seconds, 0 when a fight may start

// A row of the lists of GET_FIGHT_REPORT, which shows the newest first.
void addFightReport(Session& s, FightReportRow row);

}  // namespace localserver
