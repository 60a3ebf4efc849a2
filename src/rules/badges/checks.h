#pragma once

#include <algorithm>

#include "base/bitmap.h"
#include "base/number.h"
#include "base/server_time.h"
#include "player/base.h"
#include "player/game_item.h"

// The small tests that the badge rules are made of.

// Whether a number from 1 to `last` passes.
template <class Test>
bool anyUpTo(std::int64_t last, Test passes) {
    for (int number = 1; number <= last; ++number) {
        if (passes(number)) return true;
    }
    return false;
}

// The test gets a row and its position, from 1.
template <class Rows, class Test>
bool anyRow(const Rows& rows, Test passes) {
    return anyUpTo(std::ssize(rows), [&](int position) { return passes(rows[position - 1], position); });
}

// Whether that screen has not been opened in this login.
inline bool isUnvisited(std::string_view name) { return !qxdata::Base().checkSystemVisited(name); }

inline bool isHeld(const ItemTriple& cost) { return getPropNumber(cost) >= cost.amount; }

// Something without a price is not on offer.
inline bool areFirstHeld(const ItemTriples& costs, std::ptrdiff_t count) {
    return !costs.empty() && std::all_of(costs.begin(), costs.begin() + std::min(count, std::ssize(costs)), isHeld);
}

// Points that come back one in each interval. The time is 0 until the server has told it.
inline std::int64_t withRegained(int points, Timestamp lastAdded, int interval) {
    return points + (lastAdded == 0 ? 0 : floorDivide(getServerTime() - lastAdded, interval));
}
