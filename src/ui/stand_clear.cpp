#include "ui/stand_clear.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/director.h"

namespace {

bool coversNone(const Rect& box, const std::vector<Rect>& kept, double room) {
    const Rect grown = box.inset(-room);
    return std::ranges::none_of(kept, [&grown](const Rect& each) { return grown.intersects(each); });
}

// The shortest move, in world points, that takes `box` inside `window` clear of `kept`; none where no place is.
std::optional<Vec2> moveClear(const Rect& box, const Rect& window, const std::vector<Rect>& kept, double points) {
    const double step = standClearStep * points, room = standClearRoom * points;
    std::optional<Vec2> best;
    for (double y = window.y - box.y; y + box.top() <= window.top(); y += step) {
        for (double x = window.x - box.x; x + box.right() <= window.right(); x += step) {
            if (best && std::hypot(x, y) >= std::hypot(best->x, best->y)) continue;
            if (coversNone(Rect{box.x + x, box.y + y, box.width, box.height}, kept, room)) best = Vec2{x, y};
        }
    }
    return best;
}

}  // namespace

Rect boxAtScale(const Node& panel, double scale) {
    const Size size = panel.getContentSize() * scale;
    const Vec2 anchor = panel.getAnchorPoint();
    const Vec2 at = panel.getPosition();
    return panel.getParent()->toWorld().apply(
        Rect{at.x - anchor.x * size.width, at.y - anchor.y * size.height, size.width, size.height});
}

bool standClearOf(Node& panel, const std::vector<Rect>& kept, double scale) {
    const double points = std::abs(panel.getParent()->toWorld().a);
    const Rect box = boxAtScale(panel, scale);
    if (coversNone(box, kept, standClearRoom * points)) return true;
    const Rect window = director::visibleRect().inset(standClearRoom * points);
    const std::optional<Vec2> move = moveClear(box, window, kept, points);
    if (move) panel.setPosition(panel.getPosition() + Vec2{move->x / points, move->y / points});
    return move.has_value();
}
