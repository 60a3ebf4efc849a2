/*
 * Pairs the messages that set or return a line-up with their expected JSON arrays, in which the
 * five team ids lie flat.
 */
#include "protocol/arena.h"
#include "protocol/teams.h"
#include "protocol/wire_cases.h"

namespace {

TEST(TeamsMessages, TakeTheServersPositions) {
    // A field after the team takes the sixth position, as warGodId and power do. SetPvpAttackTeam
    // sends the power, 6.5, as a fraction, while its reply has just the five ids.
    const WireCase cases[] = {
        wire("ChangeLandTeamMember::Reply",
             ChangeLandTeamMember::Reply{.team = {101, 102, 103, 104, 105}, .warGodId = 106},
             R"([101, 102, 103, 104, 105, 106])"),
        wire("SetTrialTeamMember", SetTrialTeamMember{.team = {101, 102, 103, 104, 105}},
             R"([101, 102, 103, 104, 105])"),
        wire("SetHomeTeamMember", SetHomeTeamMember{.team = {101, 102, 103, 104, 105}}, R"([101, 102, 103, 104, 105])"),
        wire("SetPvpAttackTeam", SetPvpAttackTeam{.team = {101, 102, 103, 104, 105}, .power = 6.5},
             R"([101, 102, 103, 104, 105, 6.5])"),
        wire("SetPvpAttackTeam::Reply", SetPvpAttackTeam::Reply{.team = {101, 102, 103, 104, 105}},
             R"([101, 102, 103, 104, 105])"),
        wire("GetPvpAttackTeam::Reply", GetPvpAttackTeam::Reply{.team = {101, 102, 103, 104, 105}},
             R"([101, 102, 103, 104, 105])"),
    };
    expectWire(cases);
}

}  // namespace
