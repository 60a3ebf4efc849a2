#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/random.h"

template <class List>
List reverseArray(List list) {
    std::ranges::reverse(list);
    return list;
}

// The numbers from 0 to `count` - 1 in a random order.
inline std::vector<int> getBuildRandomSerial(int count) {
    std::vector<int> serial(std::max(count, 0));
    std::iota(serial.begin(), serial.end(), 0);
    gameRandom().shuffle(serial);
    return serial;
}
