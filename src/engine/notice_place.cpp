#include "engine/notice_place.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Span {
    double from, to;
};

// The left edge nearest to `x` at which `width` fits between the spans that `band` leaves open.
std::optional<double> nearestOpening(const Rect& band, std::span<const Rect> content, const Rect& window, double x) {
    std::vector<Span> blocked;
    for (const Rect& box : content) {
        if (box.y < band.top() && box.top() > band.y) blocked.push_back({box.x, box.right()});
    }
    std::ranges::sort(blocked, {}, &Span::from);
    blocked.push_back({window.right(), window.right()});
    std::optional<double> nearest;
    double open = window.x;
    for (const Span& span : blocked) {
        const double end = std::min(span.from, window.right());  // content out of view leaves no room there
        if (end - open >= band.width) {
            const double left = std::clamp(x, open, end - band.width);
            if (!nearest || std::abs(left - x) < std::abs(*nearest - x)) nearest = left;
        }
        open = std::max(open, span.to);
    }
    return nearest;
}

}  // namespace

std::optional<Vec2> clearMove(const Rect& column, std::span<const Rect> content, const Rect& window, double step) {
    if (column.width > window.width || column.height > window.height || step <= 0) return std::nullopt;
    std::optional<Vec2> best;
    const auto distance = [](Vec2 move) { return std::hypot(move.x, move.y); };
    const auto tryShift = [&](double shift) {
        const Rect band{column.x, column.y + shift, column.width, column.height};
        if (band.y < window.y || band.top() > window.top()) return;
        const auto left = nearestOpening(band, content, window, column.x);
        const Vec2 move{left.value_or(0) - column.x, shift};
        if (left && (!best || distance(move) < distance(*best))) best = move;
    };
    tryShift(0);
    for (double shift = step; shift <= window.height && (!best || shift < distance(*best)); shift += step) {
        tryShift(-shift);
        tryShift(shift);
    }
    return best;
}

std::vector<Rect> rowsOfBoxes(std::span<const Size> sizes, std::size_t columns, Vec2 topMiddle, double pitch,
                              double gap) {
    double widest = 0, tallest = 0;
    for (const Size& size : sizes) {
        widest = std::max(widest, size.width);
        tallest = std::max(tallest, size.height);
    }
    const double across = widest + gap;
    std::vector<Rect> boxes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::size_t row = i / columns, inRow = std::min(columns, sizes.size() - row * columns);
        const double left = topMiddle.x - (inRow * across - gap) / 2 + (i % columns) * across;
        const double top = topMiddle.y - row * pitch - (tallest - sizes[i].height) / 2;
        boxes.push_back({left + (widest - sizes[i].width) / 2, top - sizes[i].height, sizes[i].width, sizes[i].height});
    }
    return boxes;
}
