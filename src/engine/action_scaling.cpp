#include <algorithm>
#include <cmath>

#include "engine/action.h"

namespace {

using ScaleAt = Action::ScaleAt;
using Scaling = Action::Scaling;

Vec2 times(Vec2 one, Vec2 other) { return {one.x * other.x, one.y * other.y}; }

// The scale on the way from `from` to `to`, at a progress that may lie past either end.
ScaleAt between(const Scaling::Move& move, double progress) {
    return {move.from.perBase + (move.to.perBase - move.from.perBase) * progress,
            move.from.fixed + (move.to.fixed - move.from.fixed) * progress};
}

bool leavesAsFound(const ScaleAt& last) {
    constexpr double close = 1e-9;
    return std::abs(last.perBase.x - 1) < close && std::abs(last.perBase.y - 1) < close &&
           std::abs(last.fixed.x) < close && std::abs(last.fixed.y) < close;
}

}  // namespace

Vec2 Action::ScaleAt::at(Vec2 base) const { return times(base, perBase) + fixed; }

Action::ScaleAt Action::ScaleAt::from(const ScaleAt& start) const {
    return {times(start.perBase, perBase), times(start.fixed, perBase) + fixed};
}

Action::Scaling Action::Scaling::move(const ScaleAt& to) {
    const std::vector<Move> moves{{ScaleAt{}, to}};
    return {.reached = {to}, .last = to, .firstMoves = moves, .finalMoves = moves};
}

Action::Scaling Action::Scaling::from(const ScaleAt& start) const {
    Scaling moved;
    for (const ScaleAt& each : reached) moved.reached.push_back(each.from(start));
    moved.last = last.from(start);
    const auto shift = [&start](const Move& each) { return Move{each.from.from(start), each.to.from(start)}; };
    std::ranges::transform(firstMoves, std::back_inserter(moved.firstMoves), shift);
    std::ranges::transform(finalMoves, std::back_inserter(moved.finalMoves), shift);
    return moved;
}

// A turn that leaves the node as it found it reaches in every turn what it reached in the first. One that does not
// goes on from where the last left it, for a few turns.
Action::Scaling Action::Scaling::repeated(int times) const {
    constexpr int followedTurns = 16;
    if (times <= 0 || reached.empty()) return {};
    if (leavesAsFound(last)) return *this;
    Scaling all = *this;
    for (int turn = 1; turn < std::min(times, followedTurns); ++turn) {
        const Scaling next = from(all.last);
        all.reached.insert(all.reached.end(), next.reached.begin(), next.reached.end());
        all.last = next.last;
        all.finalMoves = next.finalMoves;
    }
    return all;
}

// A curve that runs past 1 carries the final moves beyond their ends; one that runs below 0, the first moves back
// past their starts.
Action::Scaling Action::Scaling::eased(const std::function<double(double)>& curve) const {
    constexpr int samples = 400;
    if (firstMoves.empty() && finalMoves.empty()) return *this;  // no move of scale for the curve to carry on
    double lowest = 0;
    double highest = 1;
    for (int i = 0; i <= samples; ++i) {
        const double progress = curve(static_cast<double>(i) / samples);
        lowest = std::min(lowest, progress);
        highest = std::max(highest, progress);
    }
    Scaling eased = *this;
    if (highest > 1) {
        for (const Move& each : finalMoves) eased.reached.push_back(between(each, highest));
    }
    if (lowest < 0) {
        for (const Move& each : firstMoves) eased.reached.push_back(between(each, lowest));
    }
    return eased;
}

std::optional<Vec2> Action::Scaling::largest(Vec2 base) const {
    std::optional<Vec2> found;
    for (const ScaleAt& each : reached) {
        const Vec2 scale = each.at(base);
        if (!found || extent(scale) > extent(*found)) found = scale;
    }
    return found;
}

double Action::Scaling::extent(Vec2 scale) { return std::max(std::abs(scale.x), std::abs(scale.y)); }
