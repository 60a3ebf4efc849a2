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

// Replaces the first row that `matches`, or appends the row when none does.
template <class Row, class Test>
void replaceOrAppend(std::vector<Row>& rows, const Row& row, Test matches) {
    const auto found = std::ranges::find_if(rows, matches);
    found == rows.end() ? rows.push_back(row) : void(*found = row);
}

template <class List, class Element>
bool contains(const List& list, const Element& element) {
    return std::find(std::begin(list), std::end(list), element) != std::end(list);
}
