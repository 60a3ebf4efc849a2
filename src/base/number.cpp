/*
 * Converts between numbers and text, and does rounding and division that give a defined result for
 * zero divisors, huge values and not-a-number.
 */
#include "base/number.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    const char* end = text.data() + text.find_last_not_of(BLANKS) + 1;
    Number number{};
    const auto [stop, error] = std::from_chars(text.data() + first, end, number);
    // Leftover characters fail, as in 12x, or in 1.5 read as an integer. So do values out of
    // range, and the inf and nan that from_chars accepts for doubles.
    if (error != std::errc() || stop != end || !std::isfinite(number)) return {};
    return number;
}

}  // namespace

// Negative zero also equals 0, so it never shows as -0.
std::string numberText(double number) { return number == 0 ? "0" : fmt::format("{:.14g}", number); }

std::optional<double> parseNumber(std::string_view text) { return parseWhole<double>(text); }
std::optional<std::int64_t> parseInteger(std::string_view text) { return parseWhole<std::int64_t>(text); }

std::int64_t floorToInteger(double number) {
    // The largest double below 2^63; converting 2^63 itself to the integer would be undefined.
    constexpr double LARGEST = 0x1p63 - 1024;
    return std::isnan(number) ? 0 : static_cast<std::int64_t>(std::floor(std::clamp(number, -LARGEST, LARGEST)));
}

int floorToInt(double number) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(floorToInteger(number), Limits::min(), Limits::max()));
}

std::int64_t floorDivide(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == 0) return 0;
    if (divisor == -1) return -dividend;  // the one quotient that overflows wraps, instead of trapping
    // C++ division cuts toward zero, so an inexact quotient with differing signs goes one lower:
    // -7 / 2 gives -3, then -4.
    return dividend / divisor - (dividend % divisor != 0 && (dividend < 0) != (divisor < 0));
}

std::int64_t floorModulo(std::int64_t dividend, std::int64_t divisor) {
    // The remainder by -1 is always 0, and computing it for the lowest integer would overflow.
    if (divisor == 0 || divisor == -1) return 0;
    const std::int64_t rest = dividend % divisor;
    // -7 by 3 leaves -1, and adding the divisor gives 2.
    return rest != 0 && (rest < 0) != (divisor < 0) ? rest + divisor : rest;
}

double safeDivide(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }
