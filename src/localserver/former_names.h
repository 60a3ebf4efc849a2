#pragma once

#include <optional>

#include "base/binding.h"
#include "protocol/pvp_blocks.h"
#include "protocol/team_war_blocks.h"

// Records that the server saved before some of their fields took their present names. An area that may hold one
// reads it in its `decode`: its fields as they are now, then what stands under the former names. Since the present
// form differs from what was read, the next commit saves the area in the present form.
namespace localserver {

// A struct's fields as FIELDS names them, for a `decode` that goes on to read former names.
template <class T>
void readFields(const Value& saved, T& target) {
    target.fields([&](const char* names, auto&&... members) {
        binding::readRecord(saved, binding::namesOf<T>(names), {binding::reader(members)...});
    });
}

// The heroes of an area's "opponent" kept their six equipment slots as three lists: "equipStars", "equipLevels" and
// "equipAscends".
void readFormerEquipment(const Value& savedArea, std::optional<OpponentRecord>& opponent);

// An area's "room" of the team war kept its fight order as "fightOrder".
void readFormerFightOrder(const Value& savedArea, TeamWarRoomInfo& room);

}  // namespace localserver
