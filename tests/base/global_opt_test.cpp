/*
 * Checks small helpers that count days, split and print durations, pick an attribute out of text
 * and print nested tables, each by fixed input and expected result.
 */
#include "base/global_opt.h"

#include "base/debug_print.h"
#include "base/game_clock.h"
#include "base/value.h"
#include "support/fresh_state.h"

namespace {

using namespace ZEKGlobalOpt;

TEST(GlobalOpt, DaysAreCountedFromTheirTurnover) {
    struct Case {
        const char *start, *end;
        int turnoverHour, day;
    };
    // Days count from 1 and change at the turnover hour. With a turnover at 5, 04:00 still belongs
    // to the day before, so 05:00 is already day 2, while 06:00 to 04:00 next morning stays day 1.
    // An end before the start also gives 1.
    const Case cases[] = {
        {"2020-3-1 23:00:00", "2020-3-2 01:00:00", 0, 2}, {"2020-3-1 23:00:00", "2020-3-1 23:30:00", 0, 1},
        {"2020-3-1 04:00:00", "2020-3-1 05:00:00", 5, 2}, {"2020-3-1 06:00:00", "2020-3-2 04:00:00", 5, 1},
        {"2020-3-5 06:00:00", "2020-3-1 06:00:00", 0, 1},
    };
    for (const auto& [start, end, hour, day] : cases)
        EXPECT_EQ(GetDistanceDay(timeStampFromStdTime(start), timeStampFromStdTime(end), hour), day) << start << end;
}

TEST(GlobalOpt, AClockDropsWhatItIgnores) {
    // 90061 is 86400 + 3600 + 60 + 1, so each part comes out as 1.
    EXPECT_EQ(GetClock(90061), (ClockParts{1, 1, 1, 1}));
    EXPECT_EQ(GameClock::FromatClockTime(59), "00:00:59");
    EXPECT_EQ(GameClock::FromatClockTime(86400), "1Ngày 00:00:00");
    // The first flag drops the days and the second the hours as well: 3725 seconds are 1:02:05 and
    // print as 02:05.
    EXPECT_EQ(GameClock::FromatClockTime(90061, true), "01:01:01");
    EXPECT_EQ(GameClock::FromatClockTime(3725, true, true), "02:05");
    EXPECT_EQ(GameClock::FromatClockTime(-90061), "00:00:00");
}

TEST(GlobalOpt, AnAttributeIsReadFromUnparsedText) {
    constexpr const char* info = R"(<info package_ver="2" update_ver="37" last/>)";
    EXPECT_EQ(GetStrFormXml("update_ver", info), "37");
    EXPECT_FALSE(GetStrFormXml("other", info));
    // An attribute without a value counts as missing.
    EXPECT_FALSE(GetStrFormXml("last", info));
}

TEST(GlobalOpt, ATableIsPrintedOnLinesDownToItsThirdLevel) {
    const auto around = [](Value inner) { return Value(Value::Array(1, inner)); };
    // The map is the first level and the arrays around "c" are the second to fourth, so the
    // innermost is printed on one line.
    const Value table(Value::Map{{"a", 1}, {"b", around(around(around("c")))}});
    EXPECT_EQ(ZEKPrintTable::GetTableStr(table),
              "\n{\n    a = 1,\n    b = \n    {\n        \n        {\n            {\"c\",},\n        },\n    },\n}");
}

}  // namespace
