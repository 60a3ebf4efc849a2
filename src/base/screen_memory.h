#pragma once

#include <set>
#include <string>

#include "base/state.h"

// What screens remember between their openings, until the game is reloaded.
struct ScreenMemory {
    int card_view_type = 0;           // the hero list's filter: 0 all, else a hero type
    std::set<std::string> g_dictRed;  // the red dots that have been seen: "activity_red<day>_<tab>"
    int g_challenge_index = 0;        // the position of the challenge that was chosen last
};

inline int& card_view_type() { return state<ScreenMemory>().card_view_type; }
inline std::set<std::string>& g_dictRed() { return state<ScreenMemory>().g_dictRed; }
inline int& g_challenge_index() { return state<ScreenMemory>().g_challenge_index; }
