#pragma once

#include "localserver/session.h"

namespace localserver {

struct TacticsState {
    static constexpr const char* savedAs = "tactics";
    int enabled = 0;
    std::map<int, int> levels;      // by tactics id; a tactic is unlocked while it is here
    std::vector<int> achievements;  // in order
    FIELDS(enabled, levels, achievements)
};

}  // namespace localserver
