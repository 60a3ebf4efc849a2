#pragma once

#include <optional>

#include "base/found.h"
#include "host/battle_records.h"

struct StageRecord;

enum class FighterRole { Hero, Ally, Monster, Elite, Boss };

// A team's slots, and behind them those of the level's helpers.
constexpr int TEAM_SLOTS = 5, HELPER_SLOTS = 3;

struct Fighter {
    FighterRole role = FighterRole::Hero;
    int cardId = 0;
    std::string key;  // a monster's or boss's row
    std::string name, figure;
    int look = 1;
    int slot = 0;  // its place in its side's formation: the team's slots, then the helpers'
    double hp = 0, maxHp = 0;
    double power = 0;  // as it enters
};

enum BattleSide { OWN_SIDE, ENEMY_SIDE };

struct Hit {
    int target = 0;
    double damage = 0;
};

struct Blow {
    BattleSide side = OWN_SIDE;
    int attacker = 0;
    std::vector<Hit> hits;
};

// A whole battle, worked out before it is shown: the stronger side wins, luck turns a close match, and the closer
// the match, the dearer.
struct BattlePlan {
    static constexpr double SECONDS_PER_BLOW = 0.5;

    std::array<std::vector<Fighter>, 2> sides;  // as they enter
    std::vector<Blow> blows;
    bool won = false;
    BattleStatistics statistics;
};

bool isAgainstCards(BattleModeId kind);
Record<StageRecord> stageOfBattle(const FightBaseMsg& base);
// `luck`, from 0 up to 1, turns a close match either way; at `EVEN_LUCK` the side wins that is at least as strong as
// the match asks.
constexpr double EVEN_LUCK = 0.5;
BattlePlan planBattle(const BattleSetUp& setUp, std::optional<bool> forcedWin = {}, double luck = EVEN_LUCK);
