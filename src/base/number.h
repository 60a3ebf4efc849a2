#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How every number is shown: its shortest form, 14 significant digits.
std::string numberText(double number);

// The whole text as a number; blanks around it are allowed.
std::optional<double> parseNumber(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

// Rounded down, and held within the type's range; not-a-number gives 0.
std::int64_t floorToInteger(double number);
int floorToInt(double number);

// Division rounding down and the remainder with the divisor's sign; a zero divisor gives 0.
std::int64_t floorDivide(std::int64_t dividend, std::int64_t divisor);
std::int64_t floorModulo(std::int64_t dividend, std::int64_t divisor);
double safeDivide(double dividend, double divisor);
