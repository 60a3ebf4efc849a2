#include "engine/notice_place.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two places nearer or farther by less than this are as near: the first found is kept, so that a column halfway
// between two openings does not swap them from one frame to the next as rounding tips the balance.
constexpr double HAIR = 1e-6;

// The left edge nearest to `x` at which `width` fits between the spans that `band` leaves open, of boxes sorted by
// their left edge.
std::optional<double> nearestOpening(const Rect& band, std::span<const Rect> sorted, const Rect& window, double x) {
    std::optional<double> nearest;
    double open = window.x;
    const auto tryUpTo = [&](double from) {
        const double end = std::min(from, window.right());  // content out of view leaves no room there
        if (end - open >= band.width) {
            // Where the band fits exactly, rounding may set its last left edge a hair before the opening's.
            const double left = std::clamp(x, open, std::max(open, end - band.width));
            if (!nearest || std::abs(left - x) < std::abs(*nearest - x) - HAIR) nearest = left;
        }
    };
    for (const Rect& box : sorted) {
        if (box.y >= band.top() || box.top() <= band.y) continue;
        tryUpTo(box.x);
        open = std::max(open, box.right());
    }
    tryUpTo(window.right());
    return nearest;
}

}  // namespace

BoxesByLeft::BoxesByLeft(std::span<const Rect> boxes) : boxes_(boxes.begin(), boxes.end()) {
    std::ranges::sort(boxes_, {}, &Rect::x);
}

std::optional<Vec2> clearMove(const Rect& column, std::span<const Rect> content, const Rect& window, double step) {
    return clearMove(column, BoxesByLeft(content), window, step);
}

std::optional<Vec2> clearMove(const Rect& column, const BoxesByLeft& content, const Rect& window, double step) {
    if (column.width > window.width || column.height > window.height || step <= 0) return std::nullopt;
    std::optional<Vec2> best;
    const auto distance = [](Vec2 move) { return std::hypot(move.x, move.y); };
    const auto tryShift = [&](double shift) {
        const Rect band{column.x, column.y + shift, column.width, column.height};
        if (band.y < window.y || band.top() > window.top()) return;
        const auto left = nearestOpening(band, content.boxes(), window, column.x);
        const Vec2 move{left.value_or(0) - column.x, shift};
        if (left && (!best || distance(move) < distance(*best) - HAIR)) best = move;
    };
    tryShift(0);
    // A column that stands out of the window, as over a dialog's band, moves in from as far as it stands out.
    const double farthest = window.height + std::max({0.0, column.top() - window.top(), window.y - column.y});
    for (double shift = step; shift <= farthest && (!best || shift < distance(*best)); shift += step) {
        tryShift(-shift);
        tryShift(shift);
    }
    return best;
}
