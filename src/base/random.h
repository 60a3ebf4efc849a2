#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

// A small generator that gives the same numbers on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : state_(seed) {}

    double real();                         // from 0 up to, but not, 1
    int between(int lowest, int highest);  // both included; `lowest` when the range is empty
    bool chance(double probability) { return real() < probability; }

    // Throws on an empty list.
    template <class List>
    auto& pick(List& list) {
        return list.at(between(0, static_cast<int>(std::size(list)) - 1));
    }

    template <class List>
    void shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[between(0, i)]);
    }

private:
    std::uint64_t state_;
};

// The client's generator.
Random& gameRandom();
