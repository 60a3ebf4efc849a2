/*
 * Pairs an activity row and the notice that groups such rows with their expected JSON arrays.
 */
#include "protocol/theme_recharge.h"
#include "protocol/wire_cases.h"

namespace {

TEST(ThemeRechargeMessages, TakeTheServersPositions) {
    // Each row opens with a 0 that no member here sets. Unset progress and state are written as 0,
    // Waiting as 1 and Taken as 2. The three row lists follow activityId directly, with no
    // brackets around them.
    const WireCase cases[] = {
        wire("ReuseActivityRow",
             ReuseActivityRow{.taskId = 2003, .target = 3600, .progress = 604, .state = ClaimState::Taken},
             R"([0, 2003, 3600, 604, 2])"),
        wire("ThemeActivityChargeNotify::Reply",
             ThemeActivityChargeNotify::Reply{
                 .activityId = 7,
                 .rows = {.login = {{.taskId = 1001, .target = 1, .progress = 1, .state = ClaimState::Waiting}},
                          .recharge = {{.taskId = 1004, .target = 1}},
                          .purchases = {{.taskId = 1010, .target = 2, .progress = 1}}}},
             R"([7, [[0, 1001, 1, 1, 1]], [[0, 1004, 1, 0, 0]], [[0, 1010, 2, 1, 0]]])"),
    };
    expectWire(cases);
}

}  // namespace
