/*
 * Checks the array layout of fight reports and ranking rows, with each struct set beside its JSON.
 */
#include "protocol/fight_reports.h"
#include "protocol/rankings.h"
#include "protocol/wire_cases.h"

namespace {

TEST(ArenaMessages, TakeTheServersPositions) {
    // A win travels as 2, and the report's parameters stay in an inner list, even for the single
    // -5. In the ranking row the team comes before uin and groupId, and value, fight and uin
    // exceed 32 bits, so they need wide fields.
    const WireCase cases[] = {
        wire("FightReportRow",
             FightReportRow{.kind = 1,
                            .time = 1'800'000'000,
                            .text = "Thắng [Phong Vân]",
                            .result = ReportResult::Win,
                            .parameters = {-5}},
             R"([1, 1800000000, "Thắng [Phong Vân]", 2, [-5]])"),
        wire("ModeRankRow",
             ModeRankRow{.name = "t1",
                         .level = 102,
                         .value = 5000000003,
                         .fight = 5000000004,
                         .id = 105,
                         .avatarIcon = 106,
                         .avatarBorder = 107,
                         .team = {{108, 109, 110, 111}},
                         .uin = 5000000012,
                         .groupId = 113},
             R"(["t1", 102, 5000000003, 5000000004, 105, 106, 107, [[108, 109, 110, 111]], 5000000012, 113])"),
    };
    expectWire(cases);
}

}  // namespace
