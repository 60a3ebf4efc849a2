/*
 * Checks the text that reaches the log, read back from logLines.
 */
#include "base/log.h"

#include "support/fresh_state.h"

namespace {

using Log = FreshState;

TEST_F(Log, JoinsValuesDumpsRecordsAndKeepsDebugLinesBack) {
    vip_log("a", Value(), 3, 0.5);
    debug_log("hidden");
    // A record in first place is dumped one entry to a line and what follows it is dropped; the
    // line break inside the text is left out.
    vip_log(json(R"({"3d": "x\n\"y", "sub": [true]})"), "ignored");
    EXPECT_THAT(logLines, testing::ElementsAre("|a|3|0.5", "|\t[\"3d\"] = \"x\\\"y\",", "|\tsub = {",
                                               "|\t\t[1] = true,", "|\t},"));
}

TEST_F(Log, NoTextCanForgeOrHideALine) {
    // A line break is kept but followed by a tab, so the rest cannot pass for a new entry. Control
    // and direction characters and broken UTF-8 become hex escapes. One literal is split because
    // "\x9b31" would be read as a single escape.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"name\n|error|FAKE", "name\n\t|error|FAKE"},
        {"a\x1b[2Kb\rc", "a\\x1b[2Kb\\x0dc"},
        {"ab\xff\x80", "ab\\xff\\x80"},
        {"\u202exxxxx", "\\xe2\\x80\\xaexxxxx"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"Tử Long\tệ", "Tử Long\tệ"},
    };
    for (const auto& [line, logged] : cases) {
        printLine(line);
        EXPECT_EQ(logLines.back(), logged);
    }
}

}  // namespace
