/*
 * Produces repeatable random numbers from a 64-bit state that each draw advances, and keeps one
 * process-wide generator.
 */
#include "base/random.h"

#include "base/state.h"

namespace {

struct GameRandom : Random {
    static constexpr Scope scope = Scope::Process;
};

}  // namespace

// SplitMix64.
double Random::real() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

int Random::between(int lowest, int highest) {
    if (highest <= lowest) return lowest;
    // Adding 1.0 makes the sum a double, which cannot overflow int. For 1 to 6, a draw of 0.99
    // gives 1 + 5.
    return static_cast<int>(lowest + static_cast<std::int64_t>(real() * (highest + 1.0 - lowest)));
}

Random& gameRandom() { return state<GameRandom>(); }
