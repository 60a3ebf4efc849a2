/*
 * Checks integer division that rounds towards negative infinity, including the divisors for which
 * the built-in operators are undefined.
 */
#include "base/number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Numbers, DivisionRoundsDownAndNeverTraps) {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int64_t>::min();
    const struct {
        // The remainder takes the divisor's sign: -7 is 2 * -4 + 1. Dividing by 0 gives 0 for
        // both, and LOWEST / -1 stays LOWEST because its positive counterpart does not fit.
        std::int64_t dividend, divisor, quotient, remainder;
    } cases[] = {{7, 2, 3, 1}, {-7, 2, -4, 1}, {7, -2, -4, -1},         {-7, -2, 3, -1},
                 {5, 0, 0, 0}, {6, -1, -6, 0}, {LOWEST, -1, LOWEST, 0}, {LOWEST, 2, LOWEST / 2, 0}};
    for (const auto& [dividend, divisor, quotient, remainder] : cases) {
        EXPECT_EQ(floorDivide(dividend, divisor), quotient) << dividend << " / " << divisor;
        EXPECT_EQ(floorModulo(dividend, divisor), remainder) << dividend << " % " << divisor;
    }
}

}  // namespace
