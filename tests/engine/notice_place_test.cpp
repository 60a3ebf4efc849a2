/*
 * Checks clearMove, which looks for the shortest shift, in steps of 8 here, that takes a column
 * off the given content and keeps it inside a room, or gives nullopt when there is none.
 */
#include "engine/notice_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Rect WINDOW{0, 0, 960, 640};
constexpr Rect COLUMN{380, 380, 200, 60};

struct Case {
    const char* what;
    std::vector<Rect> content;
    // Empty when no place in the window is clear.
    std::optional<Vec2> move;
};

TEST(NoticePlace, TheColumnMovesTheLeastWayThatClearsTheContent) {
    const Case cases[] = {
        {"nothing in the way", {{0, 0, 960, 100}}, Vec2(0, 0)},
        {"a line under its middle: down by whole steps, nearer than aside", {{300, 400, 400, 30}}, Vec2(0, -40)},
        {"a band across the window: up, the nearer way", {{0, 300, 960, 200}}, Vec2(0, 120)},
        {"icons from top to bottom but at the left: aside", {{300, 0, 660, 640}}, Vec2(-280, 0)},
        {"a gap too narrow between columns of icons", {{0, 0, 360, 640}, {400, 0, 560, 640}}, std::nullopt},
        {"a screen full from edge to edge", {{0, 0, 960, 640}}, std::nullopt},
        {"a gap only past the window's edge, between rows that run on out of view",
         {{0, 0, 1200, 640}, {1500, 0, 900, 640}},
         std::nullopt},
    };
    for (const Case& each : cases) {
        // For the second case the column's foot drops from 380 to 340 and its top from 440 to 400,
        // just touching the line: shared edges count as clear.
        const auto move = clearMove(COLUMN, each.content, WINDOW, 8);
        // Must stop the test on a mismatch, since each.move is read below.
        ASSERT_EQ(move.has_value(), each.move.has_value()) << each.what;
        if (move) {
            EXPECT_EQ(*move, *each.move) << each.what;
        }
    }
}

// Over a dialog's band, the room may end below the column's own place: it moves in from there to the nearest clear
// place in the room, however far down.
TEST(NoticePlace, AColumnAboveItsRoomMovesDownIntoIt) {
    const Rect room{0, 0, 960, 300};
    const Rect above{380, 500, 200, 60};
    // Only the strip from 0 to 80 is free; 60 steps down put the column at 20 to 80.
    EXPECT_EQ(clearMove(above, std::vector<Rect>{{0, 80, 960, 220}}, room, 8), Vec2(0, -480));
}

}  // namespace
