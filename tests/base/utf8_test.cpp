#include "base/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, OnlyWellFormedTextIsValid) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"Tử Long ệ", true},
        {"\xF0\x9F\x8D\x91", true},  // four bytes
        {"\xE2\x80\xAE"
         "abc",
         true},             // a direction mark is a character like any other
        {"ab\xFF", false},  // no such byte
        {"ab\x80", false},  // a continuation without a lead
        {"\xC3", false},    // cut short
        {"\xE1\xBB", false},
        {"\xC0\xAF", false},  // overlong
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE1\x41\xBB", false},      // a lead followed by a plain letter
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(isValidUtf8(text), valid) << testing::PrintToString(text);
}
