#pragma once

#include "routes/battle.h"

// What the victory screen shows. It is taken before the result is written, so that the screen can count up from it.
struct VictoryData {
    struct Hero {
        int cardID = 0;
        LevelAndExp before, now;
    };

    LevelAndExp teamBefore, teamNow;
    std::vector<Hero> myheros;
    std::vector<MarkedReward> rewards;
    std::int64_t coinNum = 0;
    std::optional<int> score;
    int starNum = 0;
    std::string coinIcon;  // empty for gold
    bool showsBossDamage = false;

    std::int64_t teamExpGained() const;
};

VictoryData convertData(const FightWinRecord& record);
void writeVictory(const FightWinRecord& record, const VictoryData& data);

// So that the challenge hub's counters are fresh when the player returns.
void refreshChallengeCounts();
