/*
 * Pins down how texts are formatted and looked up by key, how strings are split and replaced, and
 * how colour marks are parsed. The `Texts` tests run on a fixture because lookups depend on
 * whether check_language has run and leave missing keys behind. The other tests depend on their
 * arguments alone.
 */
#include "base/text.h"

#include "base/color_markup.h"
#include "base/strings.h"
#include "support/fresh_state.h"

using testing::ElementsAre;
using testing::HasSubstr;

using Texts = FreshState;

TEST_F(Texts, PlaceholdersTakeAnyKindThatMakesSense) {
    // Values convert to the placeholder's kind: 7.9 under %d is cut to 7, "4" under %02d becomes
    // 04, and a leftover argument is dropped.
    EXPECT_EQ(formatText("%s/%s %d %02d %.1f%% %3s", 3, 2.5, 7.9, "4", 12, "a", "ignored"), "3/2.5 7 04 12.0%   a");
    EXPECT_EQ(formatText("%d", 5'000'000'000), "5000000000");
    for (const char* bad : {"%d %d", "%n", "100%", "%999999d", "%*d"}) {
        EXPECT_THAT(errorOf([&] { formatText(bad, 1); }), HasSubstr(bad));
    }
    EXPECT_NE(errorOf([] { formatText("%d", "many"); }), "");
}

TEST_F(Texts, NumberedPlaceholdersMayReorderTheArguments) {
    EXPECT_EQ(formatText("%3$02d/%2$02d/%1$d", 2026, 1, 9), "09/01/2026");
    // A plain %s takes the argument after the last one used, so following %2$s it yields the
    // third.
    EXPECT_EQ(formatText("%2$s %s %1$s", "a", "b", "c"), "b c a");
    EXPECT_EQ(formatText("%3$d/%2$d/%1$d - %6$d/%5$d/%4$d", 2026, 12, 1, 2027, 1, 5), "1/12/2026 - 5/1/2027");
    EXPECT_THAT(errorOf([] { formatText("%4$d", 1, 2); }), HasSubstr("no argument is left"));
}

TEST_F(Texts, AMissingKeyIsEmptyAndRemembered) {
    EXPECT_EQ(textByKey("alert_ok"), "");
    check_language();
    EXPECT_EQ(textByKey("alert_sale_price_confirm", 3, 1500), "Tổng bán 3 tướng, tổng giá bán 1500 Đồng~");
    EXPECT_EQ(textOrKey("alert_ok"), "Xác nhận");
    EXPECT_EQ(textOrKey("100% plain"), "100% plain");
    EXPECT_EQ(textByKey("no_such_key"), "");
    // Neither alert_ok, asked for before check_language, nor textOrKey's fallback may appear here.
    EXPECT_THAT(takeMissingTextKeys(), ElementsAre("no_such_key"));
    EXPECT_EQ(displayNum(9999) + "|" + displayNum(129'999), "9999|12 vạn");
}

TEST_F(Texts, RandomNamesVary) {
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) names.insert(get_random_name(i % 2));
    EXPECT_GT(names.size(), 15u);
    EXPECT_THAT(names, testing::Each(HasSubstr(" ")));
}

TEST(Strings, SplittingKeepsEmptyPieces) {
    EXPECT_THAT(splitString(",a,,b,"), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(splitString(""), ElementsAre(""));
    // Unlike splitString, this drops the empty piece after a trailing separator.
    EXPECT_THAT(compomentsSepByString("a::b::", "::"), ElementsAre("a", "b"));
}

TEST(Strings, ReplacingLeavesWhatItBroughtIn) {
    std::string text = "a-a";
    // Searching the inserted text again would find "a" in "aa" without end.
    replaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aa-aa");
    replaceAll(text, "", "b");
    EXPECT_EQ(text, "aa-aa");
}

TEST(ColorMarkup, SplitsIntoRuns) {
    EXPECT_THAT(
        parseColorMarkup("a<color:#ff1b1b>b</color><color:#fff>c</color>d"),
        ElementsAre(MarkupRun{"a"}, MarkupRun{"b", {{255, 27, 27}}}, MarkupRun{"c", {{255, 0, 0}}}, MarkupRun{"d"}));
    // Text outside the marks gets a default colour here, where parseColorMarkup leaves it
    // uncoloured.
    EXPECT_THAT(parseColorText("[color:0x009F1A]a[/color]b"),
                ElementsAre(MarkupRun{"a", {{0, 159, 26}}}, MarkupRun{"b", {{81, 47, 30}}}));
}

TEST(ColorMarkup, MalformedMarksStayAsWritten) {
    // One bad or nested mark makes the whole text a single uncoloured run.
    for (const char* text : {"<color:#ff0000>a", "a</color>", "</color><color:#ff0000>a", "<color:#ff0000</color>",
                             "<color:#ff0000><color:#00ff00>a</color></color>"}) {
        EXPECT_THAT(parseColorMarkup(text), ElementsAre(MarkupRun{text}));
    }
}
