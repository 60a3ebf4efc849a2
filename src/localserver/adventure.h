#pragma once

#include "base/binding.h"
#include "localserver/session.h"
#include "protocol/adventure_blocks.h"

namespace localserver {

// Kept by position, as the server sends them: by name a node's id and its event's would be one.
struct SavedBoards {
    std::vector<AdventureMapRow> rows = std::vector<AdventureMapRow>(2);

    void decode(const Value& value) {
        rows = ::decode<std::vector<AdventureMapRow>>(value, "adventure");
        rows.resize(2);
    }
    Value encode() const { return ::encode(rows); }
};

// The player's boards: the daily one first, then that of a treasure map.
struct AdventureState {
    static constexpr const char* savedAs = "adventure";
    SavedBoards maps;
    std::map<int, std::string> fragments;  // by treasure map
    std::int64_t day = -1;                 // of the daily board
    int foughtNode = 0;                    // the fight node whose battle was reported last
    FIELDS(maps, fragments, day, foughtNode)
};

}  // namespace localserver
