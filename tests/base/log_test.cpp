#include "base/log.h"

#include "support/fresh_state.h"

namespace {

using Log = FreshState;

TEST_F(Log, JoinsValuesDumpsRecordsAndKeepsDebugLinesBack) {
    vip_log("a", Value(), 3, 0.5);
    debug_log("hidden");
    vip_log(json(R"({"3d": "x\n\"y", "sub": [true]})"), "ignored");
    EXPECT_THAT(logLines, testing::ElementsAre("|a|3|0.5", "|\t[\"3d\"] = \"x\\\"y\",", "|\tsub = {",
                                               "|\t\t[1] = true,", "|\t},"));
}

}  // namespace
