/*
 * Lets the game ask the host about a stage through one replaceable function.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/state.h"

// What the host's battle knows of a stage at one difficulty.
struct LevelDrop {
    int monster_level = 1;
    int monster_star = 1;
    int monster_color = 1;
    std::string cardbag_id;
    std::vector<std::string> mMonsters;
    std::vector<std::string> mBosses;
};

struct LevelDropQuery {
    static constexpr Scope scope = Scope::Process;
    // Until the host replaces it, every stage answers with level, star and color 1, an empty card
    // bag and no monsters or bosses.
    std::function<LevelDrop(int levelId, int difficulty)> getLevelDropInfo = [](int, int) { return LevelDrop(); };
};

inline LevelDropQuery& LevelDropInfo() { return state<LevelDropQuery>(); }
