#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

// A room in a corridor, on the corridor's floor: from `left` to `right`, and up to `top`.
struct Room {
    double left, right, top;
};

// Buttons that wall off all the window of 960 by 640 save a corridor across it, from `floor` to `ceiling` and from
// `start` rightwards, and the rooms in it, which do not overlap; the corridor is open where a room is. What stands left
// of `start` on the corridor's floor, as a button that a tip points at, is left to the caller.
inline std::string wallsAbout(double floor, double ceiling, double start, std::vector<Room> rooms) {
    std::ranges::sort(rooms, {}, &Room::left);
    std::string walls;
    const auto wall = [&walls](double x, double y, double right, double top) {
        walls += fmt::format(R"(<Button anchor="0,0" at="{},{}" size="{},{}"/>)", x, y, right - x, top - y);
    };
    wall(0, 0, 960, floor);
    wall(0, ceiling, start, 640);
    double x = start;
    for (const Room& room : rooms) {
        if (room.left > x) wall(x, floor, room.left, 640);
        if (room.top < 640) wall(room.left, room.top, room.right, 640);
        x = room.right;
    }
    if (x < 960) wall(x, floor, 960, 640);
    return walls;
}
