/*
 * Reads text into points: a missing second number becomes 0.
 */
#include "ui/points.h"

#include "support/scene_test.h"

TEST(Points, AreSplitAtTheFirstComma) {
    EXPECT_EQ(stringToPoint("120, -4.5"), Vec2(120, -4.5));
    EXPECT_EQ(stringToPoint("7"), Vec2(7, 0));
}
