#include "protocol/team_war.h"
#include "protocol/wire_cases.h"

namespace {

TEST(TeamWarMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("JoinTeam",
             JoinTeam{.teamId = 5000000001,
                      .chapter = 102,
                      .password = "t3",
                      .heroOffer = {{104, 5000000005}},
                      .fromInvitation = 106},
             R"([5000000001, 102, "t3", {"104": 5000000005}, 106])"),
    };
    expectWire(cases);
}

}  // namespace
